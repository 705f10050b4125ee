#pragma once

#include <string>

// The fonts the review displays ask for by the names of the Windows faces, and the
// installed families that stand in for them: the IPA Japanese fonts for the
// Gothic faces and a monospace for the terminal faces.

namespace tav {

inline constexpr const char* kGothicFace = "ＭＳ ゴシック";
inline constexpr const char* kProportionalGothicFace = "ＭＳ Ｐゴシック";

// The installed family for a requested face; another name is passed through.
std::string InstalledFontFamily(const std::string& face);

}  // namespace tav
