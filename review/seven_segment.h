#pragma once

#include <cstdint>
#include <string_view>

#include "review/draw_surface.h"

// Values drawn as seven-segment characters: one cell per character, 24
// units apart, each 20 wide and 22 high. A cell draws every segment it has,
// the lit ones filled in colour 10 and outlined in colour 2, the unlit ones
// in the panel's colour 15, so that drawing a value replaces the one before.
// Besides the digits, '-', '.' and ':' a cell shows the letters N, E, S and W
// of the compass names with two extra strokes (a diagonal and a lower stem).

namespace tav {

inline constexpr int kSegmentCellWidth = 20;
inline constexpr int kSegmentCellHeight = 22;
inline constexpr int kSegmentCellPitch = 24;

enum SegmentBit : uint16_t {
    kSegA = 1 << 0,  // top
    kSegB = 1 << 1,  // upper right
    kSegC = 1 << 2,  // lower right
    kSegD = 1 << 3,  // bottom
    kSegE = 1 << 4,  // lower left
    kSegF = 1 << 5,  // upper left
    kSegG = 1 << 6,  // middle
    kSegDiagonal = 1 << 7,
    kSegStem = 1 << 8,
    kSegPoint = 1 << 9,
    kSegColon = 1 << 10,
};
inline constexpr int kSegmentCount = 11;

// The segments `c` lights; 0 for a blank and for characters the cell cannot
// show.
uint16_t LitSegments(char c);

// One cell with its top left corner at `at`. A blank only clears the cell
// (and the gap after it, where the point goes).
void DrawSegmentCell(DrawSurface& surface, DrawPoint at, char c);

// The characters of `text` in cells from `at` rightwards.
void DrawSegmentText(DrawSurface& surface, DrawPoint at, std::string_view text);

}  // namespace tav
