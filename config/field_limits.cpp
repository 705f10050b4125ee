#include "config/field_limits.h"

#include <algorithm>

#include "base/text_codec.h"

namespace tav {

bool FitsField(std::string_view utf8, std::size_t maxBytes) {
    const std::string cp = Utf8ToCp932(utf8);
    // '?' is a single byte in both forms and never the trail byte of a
    // double-byte character, so more of them means a character was lost.
    return cp.size() <= maxBytes &&
           std::count(cp.begin(), cp.end(), '?') == std::count(utf8.begin(), utf8.end(), '?');
}

}  // namespace tav
