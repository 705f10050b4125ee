#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text inside the program is UTF-8; every file holds Shift-JIS (code page 932).
// Fixed-width fields are measured in CP932 bytes.

namespace tav {

// Converts UTF-8 to CP932. A character CP932 cannot hold becomes '?'.
std::string Utf8ToCp932(std::string_view utf8);

// Converts CP932 to UTF-8. A byte sequence that is not CP932 becomes '?'.
std::string Cp932ToUtf8(std::string_view cp932);

// True when byte b starts a double-byte CP932 character.
inline bool IsCp932LeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// The longest prefix of `cp932`, at most `maxBytes` long, that does not end
// in the first half of a double-byte character.
std::size_t Cp932FitLength(std::string_view cp932, std::size_t maxBytes);

// Stores a CP932 text in a fixed field of n bytes followed by a NUL: copies
// at most n bytes (never half a double-byte character), fills up to n with
// spaces and puts a NUL at position n. `field` must hold n + 1 bytes.
void PadCopy(char* field, std::size_t n, std::string_view cp932);

// The text of a fixed field: up to the first NUL, at most `size` bytes.
std::string_view FieldText(const char* field, std::size_t size);

// A text with the trailing spaces removed.
std::string_view TrimRight(std::string_view text);

}  // namespace tav
