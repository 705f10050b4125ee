/*
 * Gives a palette index its screen colour from a table of three-digit codes. Its printed colour is
 * the same, except for some indices forced to fixed colours.
 */
#include "review/palette.h"

#include <array>

namespace tav {
namespace {

// Green, red, blue digits.
constexpr std::array<uint16_t, kPaletteSize> kDigits = {
    0x000, 0x44F, 0x4C4, 0x4CC, 0xC44, 0xC4C, 0xCC4, 0xFFF,
    0xBBB, 0x516, 0x282, 0x7BB, 0x512, 0x828, 0x880, 0xDDD,
};

PaletteColour FromDigits(uint16_t gbr) {
    // Each digit d becomes d × 16, so 15 gives 240. The middle digit is returned first, then the
    // high digit, then the low digit.
    const auto scale = [](int digit) { return static_cast<uint8_t>(digit * 16); };
    return {scale((gbr >> 4) & 0xF), scale((gbr >> 8) & 0xF), scale(gbr & 0xF)};
}

}  // namespace

PaletteColour ScreenColour(int index) {
    if (index < 0 || index >= kPaletteSize) return {};
    return FromDigits(kDigits[index]);
}

PaletteColour PrintedColour(int index) {
    // Indices 1 and 2 print as the default colour, 7, 8 and 15 print as full white, and all others
    // print as on screen.
    switch (index) {
        case 1:
        case 2:
            return {};
        case 7:
        case 8:
        case 15:
            return {255, 255, 255};
        default:
            return ScreenColour(index);
    }
}

}  // namespace tav
