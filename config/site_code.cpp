/*
 * Turns a typed point code into its stored CP932 form and judges whether a stored code may name
 * the point's file. StoredSiteCode cuts the code to kSiteCodeLength bytes without splitting a
 * double-byte character, then drops spaces and upper-cases ASCII letters. ValidateSiteCode runs
 * that result through IsSafeSiteCode and compares it with every other slot's code in siteList.
 */
#include "config/site_code.h"

#include "base/text_codec.h"
#include "config/settings_file_names.h"
#include "config/site_record.h"

namespace tav {

std::string StoredSiteCode(std::string_view utf8) {
    std::string cp = Utf8ToCp932(utf8);
    // Example: "ab cdefg" is cut here to the 6 bytes "ab cde" and becomes "ABCDE" once the space
    // is removed, so a stored code can be shorter than 6 bytes.
    std::string_view first(cp.data(), Cp932FitLength(cp, kSiteCodeLength));
    std::string code;
    for (std::size_t i = 0; i < first.size(); ++i) {
        char c = first[i];
        // The i + 1 check stops a lead byte at the end of the cut from pulling in a byte past it;
        // such a byte falls through to the branches below and is copied as it is.
        if (IsCp932LeadByte(static_cast<unsigned char>(c)) && i + 1 < first.size()) {
            code += c;
            code += first[++i];  // a trail byte is never a letter or a space
        } else if (c >= 'a' && c <= 'z') {
            code += static_cast<char>(c - 'a' + 'A');
        } else if (c != ' ') {
            code += c;
        }
    }
    return code;
}

bool IsSafeSiteCode(std::string_view cp932) {
    if (IsBlankSiteCode(cp932)) return false;
    // Bytes that are not CP932 decode to '?', which is refused as well.
    std::string text = Cp932ToUtf8(cp932);
    // The check runs on the decoded text, so ".." anywhere refuses the code, not only as a whole
    // path part.
    if (text.find("..") != std::string::npos) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        if (std::string_view("/\\:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) {
            return false;
        }
        // U+0080..U+009F, the second set of control characters.
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            return false;
        }
    }
    return true;
}

bool IsBlankSiteCode(std::string_view cp932) {
    return cp932.find_first_not_of(' ') == std::string_view::npos;
}

std::string SiteFileName(std::string_view cp932) { return Cp932ToUtf8(cp932) + kSiteFileSuffix; }

int ValidateSiteCode(std::string_view utf8) {
    std::string code = StoredSiteCode(utf8);
    if (!IsSafeSiteCode(code)) return -1;
    for (int i = 0; i < kSiteCount; ++i) {
        // Skipping the current slot lets a point be saved again under its own code.
        if (i == siteList.currentIndex) continue;
        // Both sides are in stored form, so a typed "ab1" is a duplicate of a stored "AB1".
        if (FieldText(siteList.codes[i].data(), siteList.codes[i].size()) == code) return -1;
    }
    return 0;
}

}  // namespace tav
