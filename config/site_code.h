#pragma once

#include <string>
#include <string_view>

// Point codes. A code names the point's file (code + "_site.dat", the code in
// UTF-8 on disk), so only codes that can stand in a file name by themselves
// are accepted.

namespace tav {

inline constexpr std::size_t kSiteCodeLength = 6;  // bytes as stored

// The code as it is stored: the first 6 bytes of its CP932 form (never half a
// double-byte character), all spaces removed and a–z turned to upper case.
std::string StoredSiteCode(std::string_view utf8);

// True when the stored code (CP932) is not empty and can name a file: no
// '/' or '\' character, no "..", no control character and none of
// : * ? " < > | (judged on the decoded characters, so the second byte of a
// double-byte character is never taken for a '\').
bool IsSafeSiteCode(std::string_view cp932);

// True when the stored code is empty or holds only spaces (an unused slot).
bool IsBlankSiteCode(std::string_view cp932);

// The point file's name: the code in UTF-8 followed by "_site.dat".
std::string SiteFileName(std::string_view cp932);

// Checks a typed code (UTF-8) in its stored form: 0 when it is valid, −1 when
// it is empty, cannot name a file or equals the code of another slot of the
// list (the current slot is skipped).
int ValidateSiteCode(std::string_view utf8);

}  // namespace tav
