// Seven-segment cells: which strokes each character lights, that every
// stroke of a cell is drawn (lit or in the panel's colour), and where the
// cells of a value go.

#include "review/seven_segment.h"

#include <gtest/gtest.h>

#include "review/recording_surface.h"

namespace tav {
namespace {

TEST(SevenSegment, LitStrokesOfTheCharacters) {
    const uint16_t all7 = kSegA | kSegB | kSegC | kSegD | kSegE | kSegF | kSegG;
    struct Case {
        char c;
        uint16_t lit;
    } cases[] = {
        {'8', all7},
        {'1', kSegB | kSegC},
        {'0', all7 & ~kSegG},
        {'-', kSegG},
        {'.', kSegPoint},
        {':', kSegColon},
        {'E', kSegA | kSegD | kSegE | kSegF | kSegG},
        {'N', kSegB | kSegC | kSegE | kSegF | kSegDiagonal},
        {'W', kSegB | kSegC | kSegD | kSegE | kSegF | kSegStem},
        {' ', 0},
        {'?', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LitSegments(c.c), c.lit) << c.c;
}

// Lit strokes are filled in 10 and outlined in 2; unlit ones are drawn in 15.
TEST(SevenSegment, EveryStrokeIsDrawnLitOrUnlit) {
    RecordingSurface surface;
    DrawSegmentCell(surface, {100, 50}, '-');
    int litFills = 0, unlitFills = 0, litEdges = 0;
    for (const DrawnItem& item : surface.Items()) {
        if (item.kind == DrawKind::FillPolygon) (item.colour == 10 ? litFills : unlitFills)++;
        if (item.kind == DrawKind::Polyline && item.colour == 2) ++litEdges;
        for (const DrawPoint& p : item.points) {
            EXPECT_GE(p.x, 100);
            EXPECT_LT(p.x, 100 + kSegmentCellPitch);
            EXPECT_GE(p.y, 50);
            EXPECT_LE(p.y, 50 + kSegmentCellHeight);
        }
    }
    EXPECT_EQ(litFills, 1);
    EXPECT_EQ(litEdges, 1);
    EXPECT_EQ(unlitFills, 11);  // ten strokes, the colon's two dots
}

TEST(SevenSegment, ABlankClearsItsCell) {
    RecordingSurface surface;
    DrawSegmentCell(surface, {0, 0}, ' ');
    ASSERT_EQ(surface.Items().size(), 1u);
    EXPECT_EQ(surface.Items()[0].kind, DrawKind::FillPolygon);
    EXPECT_EQ(surface.Items()[0].colour, 15);
}

TEST(SevenSegment, CellsOfAValueAre24UnitsApart) {
    RecordingSurface surface;
    DrawSegmentText(surface, {82, 14}, "  - 1.5");
    std::vector<int> litLefts;
    for (const DrawnItem& item : surface.Items())
        if (item.kind == DrawKind::FillPolygon && item.colour == 10) {
            int left = item.points[0].x;
            for (const DrawPoint& p : item.points) left = std::min(left, p.x);
            litLefts.push_back((left - 82) / kSegmentCellPitch);
        }
    // '-' in cell 2; '1' (two strokes) in cell 4; '.' in cell 5; '5' (five) in cell 6.
    const std::vector<int> cells = {2, 4, 4, 5, 6, 6, 6, 6, 6};
    EXPECT_EQ(litLefts, cells);
}

}  // namespace
}  // namespace tav
