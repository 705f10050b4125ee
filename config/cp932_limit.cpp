#include "config/cp932_limit.h"

#include "base/text_codec.h"

namespace tav {
namespace {

// The length of the UTF-8 sequence that starts with byte `b` (1 for a byte
// that starts none, so a broken sequence is still walked byte by byte).
std::size_t SequenceLength(unsigned char b) {
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0) return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2) return 2;
    return 1;
}

// Walks `utf8` character by character until the CP932 bytes would pass
// `maxBytes`; returns the UTF-8 length walked and the bytes counted.
std::size_t Walk(std::string_view utf8, std::size_t maxBytes, std::size_t& bytes) {
    bytes = 0;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t n = SequenceLength(static_cast<unsigned char>(utf8[i]));
        if (i + n > utf8.size()) n = utf8.size() - i;
        std::size_t width = n == 1 ? 1 : Utf8ToCp932(utf8.substr(i, n)).size();
        if (width == 0) width = 1;
        if (bytes + width > maxBytes) break;
        bytes += width;
        i += n;
    }
    return i;
}

}  // namespace

std::size_t Cp932Length(std::string_view utf8) {
    std::size_t bytes = 0;
    Walk(utf8, static_cast<std::size_t>(-1), bytes);
    return bytes;
}

std::string_view Cp932Prefix(std::string_view utf8, std::size_t maxBytes) {
    std::size_t bytes = 0;
    return utf8.substr(0, Walk(utf8, maxBytes, bytes));
}

}  // namespace tav
