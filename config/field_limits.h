#pragma once

#include <cstddef>
#include <string_view>

#include "config/cp932_limit.h"

// The widths of the settings' text fields in CP932 bytes, as the dialogs
// limit what is typed into them.

namespace tav {

inline constexpr std::size_t kPointNameBytes = 20;
inline constexpr std::size_t kPointCodeBytes = 6;
inline constexpr std::size_t kOutputFolderBytes = 120;
inline constexpr std::size_t kElementNameBytes = 8;
inline constexpr std::size_t kUnitBytes = 5;

// True when the text can be stored in a field of `maxBytes` CP932 bytes as
// it is: it fits whole and holds no character that CP932 lacks (which would
// be stored as '?').
bool FitsField(std::string_view utf8, std::size_t maxBytes);

}  // namespace tav
