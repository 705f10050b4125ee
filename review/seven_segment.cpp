/*
 * Draws seven-segment characters onto a DrawSurface. LitSegments turns a character into a bit
 * mask; DrawSegmentCell walks all eleven segment bits and paints each one lit or unlit through
 * DrawSegment; DrawSegmentText lays the cells side by side. Segment shapes are fixed
 * quadrilaterals in cell units, shifted to the cell's corner before they are drawn. Every segment
 * is painted on each call, so drawing a cell replaces the character that was there before.
 */
#include "review/seven_segment.h"

#include <array>
#include <vector>

#include "review/monitor_colours.h"
#include "review/monitor_shapes.h"

namespace tav {
namespace {

// Each segment's outline relative to the cell's top left corner.
std::vector<DrawPoint> SegmentShape(int segment) {
    // Case numbers match the SegmentBit positions, so bit s of a mask selects the shape for case
    // s. The shapes stay within 0..20 across, except the point, which sits at 21..23.
    switch (segment) {
        case 0:  // a
            return {{4, 0}, {16, 0}, {14, 2}, {6, 2}};
        case 1:  // b
            return {{18, 2}, {20, 1}, {20, 10}, {18, 10}};
        case 2:  // c
            return {{18, 12}, {20, 12}, {20, 21}, {18, 20}};
        case 3:  // d
            return {{6, 20}, {14, 20}, {16, 22}, {4, 22}};
        case 4:  // e
            return {{0, 12}, {2, 12}, {2, 20}, {0, 21}};
        case 5:  // f
            return {{0, 1}, {2, 2}, {2, 10}, {0, 10}};
        case 6:  // g
            return {{3, 10}, {17, 10}, {17, 12}, {3, 12}};
        case 7:  // diagonal, upper left to lower right
            return {{3, 3}, {5, 3}, {17, 19}, {15, 19}};
        case 8:  // lower stem
            return {{9, 13}, {11, 13}, {11, 20}, {9, 20}};
        case 9:  // point, in the gap after the cell
            return {{21, 19}, {23, 19}, {23, 22}, {21, 22}};
        default:  // colon: drawn as two dots
            return {};
    }
}

void DrawSegment(DrawSurface& surface, DrawPoint at, int segment, bool lit) {
    // An unlit segment is both filled and outlined in the panel colour, so it erases any lit
    // stroke drawn there before.
    const int fill = lit ? kMonitorAlarmColour : kMonitorPanelColour;
    const int edge = lit ? kMonitorSegmentEdge : kMonitorPanelColour;
    std::vector<std::vector<DrawPoint>> shapes;
    if (segment == 10) {
        shapes.push_back({{9, 5}, {11, 5}, {11, 7}, {9, 7}});
        shapes.push_back({{9, 15}, {11, 15}, {11, 17}, {9, 17}});
    } else {
        shapes.push_back(SegmentShape(segment));
    }
    for (std::vector<DrawPoint>& shape : shapes) {
        for (DrawPoint& p : shape) p = {at.x + p.x, at.y + p.y};
        surface.FillPolygon(shape, fill);
        // Repeating the first point makes the outline end where it began, so the shape's edge is
        // closed.
        shape.push_back(shape.front());
        surface.Polyline(shape, edge);
    }
}

}  // namespace

uint16_t LitSegments(char c) {
    static constexpr std::array<uint16_t, 10> kDigits = {
        kSegA | kSegB | kSegC | kSegD | kSegE | kSegF,
        kSegB | kSegC,
        kSegA | kSegB | kSegD | kSegE | kSegG,
        kSegA | kSegB | kSegC | kSegD | kSegG,
        kSegB | kSegC | kSegF | kSegG,
        kSegA | kSegC | kSegD | kSegF | kSegG,
        kSegA | kSegC | kSegD | kSegE | kSegF | kSegG,
        kSegA | kSegB | kSegC,
        kSegA | kSegB | kSegC | kSegD | kSegE | kSegF | kSegG,
        kSegA | kSegB | kSegC | kSegD | kSegF | kSegG,
    };
    // Digits index the table directly: for '4' the mask is B|C|F|G = 2+4+32+64 = 102.
    if (c >= '0' && c <= '9') return kDigits[c - '0'];
    switch (c) {
        case '-':
            return kSegG;
        case '.':
            return kSegPoint;
        case ':':
            return kSegColon;
        case 'N':
            return kSegB | kSegC | kSegE | kSegF | kSegDiagonal;
        case 'E':
            return kSegA | kSegD | kSegE | kSegF | kSegG;
        case 'S':
            return kSegA | kSegC | kSegD | kSegF | kSegG;
        case 'W':
            return kSegB | kSegC | kSegD | kSegE | kSegF | kSegStem;
        // Any other character, including lower-case letters, gets 0, so every segment is drawn
        // unlit and the cell shows empty.
        default:
            return 0;
    }
}

void DrawSegmentCell(DrawSurface& surface, DrawPoint at, char c) {
    // The box runs to one unit short of the pitch (at.x + 23), so it covers the point's gap but
    // not the next cell.
    if (c == ' ') {
        FillBox(surface, at, {at.x + kSegmentCellPitch - 1, at.y + kSegmentCellHeight},
                kMonitorPanelColour);
        return;
    }
    const uint16_t lit = LitSegments(c);
    // Unlit first, so that they never cover a lit stroke that crosses them.
    for (bool drawLit : {false, true})
        for (int s = 0; s < kSegmentCount; ++s)
            if (((lit >> s) & 1) == (drawLit ? 1 : 0)) DrawSegment(surface, at, s, drawLit);
}

// Cell i starts i × 24 units right of `at`, so the fourth character begins 72 units in. Cells
// beyond the text's end are not touched.
void DrawSegmentText(DrawSurface& surface, DrawPoint at, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        DrawSegmentCell(surface, {at.x + static_cast<int>(i) * kSegmentCellPitch, at.y}, text[i]);
}

}  // namespace tav
