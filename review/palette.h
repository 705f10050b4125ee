#pragma once

#include <cstdint>

// The sixteen colours of the review displays (list, graphs, monitor). Each
// is stored as three hex digits green, red, blue, each digit scaled by 16.

namespace tav {

struct PaletteColour {
    uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const PaletteColour&) const = default;
};

inline constexpr int kPaletteSize = 16;

// Colour `index` (0..15) of the screen palette; another index gives black.
PaletteColour ScreenColour(int index);

// Colour `index` as printed: 1 and 2 become black, 7, 8 and 15 white, so
// the coloured curves print dark on white paper.
PaletteColour PrintedColour(int index);

// The list's colours.
inline constexpr int kListBackgroundColour = 9;
inline constexpr int kListTextColour = 7;

}  // namespace tav
