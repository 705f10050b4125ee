/*
 * Maps requested face names to installed families by a linear search of a five-entry table.
 */
#include "review/font_names.h"

#include <array>
#include <utility>

namespace tav {

std::string InstalledFontFamily(const std::string& face) {
    static const std::array<std::pair<const char*, const char*>, 5> kFamilies = {{
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
        {"Terminal", "DejaVu Sans Mono"},
        {"Courier New", "DejaVu Sans Mono"},
    }};
    for (const auto& [requested, installed] : kFamilies)
        if (face == requested) return installed;
    // A face not in the table is returned as asked.
    return face;
}

}  // namespace tav
