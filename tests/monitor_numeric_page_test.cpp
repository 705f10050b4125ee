// A numeric monitor page: where its panels go, the wind rose, the alarm
// frame against the channel's limits, the value and the direction pointer.

#include <gtest/gtest.h>

#include <cstdlib>

#include "monitor_fixture.h"
#include "review/monitor_pages.h"
#include "review/monitor_panels.h"

namespace tav {
namespace {

class NumericPageTest : public test::MonitorTest {
  protected:
    // Slots 0..4 fill the left column and slots 5..9 the right one, top to bottom; each entry is a
    // channel number or 255 for empty.
    void DrawPage(std::array<uint8_t, 10> slots) { DrawNumericPage(surface, slots, values); }
    // A panel is recognised by its channel name, drawn 16 right and 16 down from the panel's
    // corner.
    bool PanelOf(int ch, DrawPoint at) const {
        return TextAt({at.x + 16, at.y + 16}, "ch" + std::to_string(ch)) != nullptr;
    }
    // The alarm frame's colour, −1 when the panel at `at` has none.
    int AlarmFrame(DrawPoint at) const {
        // The frame runs from 2 inside the corner to 294 right and 46 down from it.
        for (const DrawnItem& item : surface.Items())
            if (item.kind == DrawKind::Rectangle &&
                item.points[0] == DrawPoint{at.x + 2, at.y + 2} &&
                item.points[1] == DrawPoint{at.x + 294, at.y + 46})
                return item.colour;
        return -1;
    }
    // Counts colour-5 filled polygons; the direction test expects one for each direction channel.
    int PointerDiscs() const {
        int discs = 0;
        for (const DrawnItem& item : Of(DrawKind::FillPolygon))
            if (item.colour == 5) ++discs;
        return discs;
    }
};

TEST_F(NumericPageTest, SlotsFillTheRowsOfBothColumns) {
    DrawPage({3, 255, 4, 200, 5, 6, 7, 8, 9, 27});
    // Rows are 58 apart from y 16, in the left column at x 8 and the right at x 320. The slots
    // keep their rows, so channel 4 in slot 2 lands in row 2 even though slot 1 is empty.
    const int ys[] = {16, 74, 132, 190, 248};
    EXPECT_TRUE(PanelOf(3, {8, ys[0]}));
    EXPECT_TRUE(PanelOf(4, {8, ys[2]}));
    EXPECT_TRUE(PanelOf(5, {8, ys[4]}));
    // Slots 5..9 hold 6, 7, 8, 9 and 27, so row 4 of the right column shows channel 27.
    for (int r = 0; r < 5; ++r) EXPECT_TRUE(PanelOf(6 + (r == 4 ? 21 : r), {320, ys[r]})) << r;
    // The empty slot (255) and the damaged one (200) leave their rows empty.
    EXPECT_EQ(Of(DrawKind::Text).size(), 8u * 2);  // name and unit of eight panels
}

TEST_F(NumericPageTest, ChannelZeroInTheFirstTwoRowsIsTheWindRose) {
    struct Case {
        std::array<uint8_t, 10> slots;
        bool rose;
        DrawPoint roseAt;
        std::vector<DrawPoint> panels;  // every value panel of the page
    } cases[] = {
        {{0, 1, 2, 3, 4, 255, 255, 255, 255, 255}, true, {8, 16}, {{8, 248}}},
        {{1, 0, 2, 3, 4, 255, 255, 255, 255, 255}, true, {8, 74}, {{8, 16}}},
        {{1, 2, 0, 3, 4, 255, 255, 255, 255, 255},
         false,
         {},
         {{8, 16}, {8, 74}, {8, 132}, {8, 190}, {8, 248}}},
        {{255, 255, 255, 255, 255, 0, 1, 2, 3, 4}, true, {320, 16}, {{320, 248}}},
        {{255, 255, 255, 255, 255, 255, 255, 0, 1, 2},
         false,
         {},
         {{320, 132}, {320, 190}, {320, 248}}},
    };
    // Channel 0 in row 0 or 1 of a column becomes the rose, found by its "NNE" label, and it takes
    // four rows. From row 0 only row 4 keeps a panel, and from row 1 only row 0 does. Placed in
    // row 2 or lower, channel 0 is an ordinary panel.
    for (const Case& c : cases) {
        surface.Clear();
        DrawPage(c.slots);
        EXPECT_EQ(HasText("NNE"), c.rose);
        if (c.rose) {
            EXPECT_TRUE(PanelOf(0, c.roseAt));
        }
        std::vector<DrawPoint> panels;
        for (int x : {8, 320})
            for (int r = 0; r < 5; ++r)
                if (AlarmFrame({x, r * 58 + 16}) >= 0) panels.push_back({x, r * 58 + 16});
        EXPECT_EQ(panels, c.panels);
    }
}

TEST_F(NumericPageTest, TheAlarmFrameTurnsDarkRedOutsideTheLimits) {
    struct Case {
        double upper, lower, value;
        bool alarm;
    } cases[] = {
        {50, 10, 50, false},        {50, 10, 50.01, true},    {50, 10, 10, false},
        {50, 10, 9.99, true},       {-32767, 10, 1e6, false}, {50, -32767, -1e6, false},
        {50, 10, -32767, false},  // a missing value is never in alarm
        {-32767, -32767, 5, false},
    };
    // The limits are inclusive: 50 and 10 are not in alarm, while 50.01 and 9.99 are. A limit of
    // -32767 turns that side off. The frame is colour 10 in alarm and 15 otherwise, and
    // ValueInAlarm must agree with it.
    for (const Case& c : cases) {
        surface.Clear();
        currentSite.channels[3].upperLimit = c.upper;
        currentSite.channels[3].lowerLimit = c.lower;
        values[3] = c.value;
        DrawPage({3, 255, 255, 255, 255, 255, 255, 255, 255, 255});
        EXPECT_EQ(AlarmFrame({8, 16}), c.alarm ? 10 : 15) << c.value;
        EXPECT_EQ(ValueInAlarm(c.value, 3), c.alarm) << c.value;
    }
}

TEST_F(NumericPageTest, TheValueIsWrittenInSegmentCellsBesideTheName) {
    // The seven cells are 24 wide from x 90. The lit minus segment is colour 10, and its first
    // point sits 3 into the fifth cell and 10 below y 30. The unit follows at x 8 + 232.
    values[3] = -12.0;
    DrawPage({3, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    // "    -12": the '-' in the fifth cell from x 8 + 82.
    bool minusLit = false;
    for (const DrawnItem& item : Of(DrawKind::FillPolygon))
        if (item.colour == 10 && item.points[0].x == 90 + 4 * 24 + 3 && item.points[0].y == 30 + 10)
            minusLit = true;
    EXPECT_TRUE(minusLit);
    EXPECT_TRUE(TextAt({8 + 232, 32}, "u"));
}

TEST_F(NumericPageTest, DirectionChannelsHaveAPointerToTheirSector) {
    // Channels 4..6 become direction channels. Each one gets a disc, but channel 5 is missing and
    // channel 6 reads 400, so neither has a sector to point at.
    ChannelRoles.windDir = 4;
    ChannelRoles.vehicleHeading = 5;
    ChannelRoles.windDirSensor = 6;
    values[4] = 90.0;
    values[5] = kMissingValue;
    values[6] = 400.0;
    DrawPage({3, 4, 5, 6, 255, 255, 255, 255, 255, 255});
    EXPECT_EQ(PointerDiscs(), 3);  // not for channel 3
    // Only the wind direction has a sector: one arrowhead, pointing east.
    std::vector<DrawnItem> heads;
    for (const DrawnItem& item : Of(DrawKind::FillPolygon))
        if (item.colour == 0 && item.points.size() == 4) heads.push_back(item);
    ASSERT_EQ(heads.size(), 1u);
    // Row 1's panel is at y 74; the arrowhead's first point is 260 + 16 right and 22 down from
    // that corner.
    EXPECT_EQ(heads[0].points[0], (DrawPoint{8 + 260 + 16, 74 + 22}));
}

TEST_F(NumericPageTest, TheRoseShowsWindHeadingAndSensor) {
    ChannelRoles.windDir = 1;
    ChannelRoles.vehicleHeading = 2;
    ChannelRoles.windDirSensor = 3;
    values[1] = 90.0;
    values[2] = 180.0;
    values[3] = 90.0;
    DrawPage({0, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    // The rose's centre lies 148 right and 110 down from its panel's corner at (8, 16).
    const DrawPoint c{8 + 148, 16 + 110};
    // The wind's number, " 90", is drawn 96 right and 94 up from the centre; the degree mark sits
    // in the name's row at x 8 + 272.
    EXPECT_TRUE(TextAt({c.x + 96, c.y - 94}, " 90"));
    EXPECT_TRUE(TextAt({8 + 272, 32}, "゜"));
    // The wind arrow: a red triangle with its tip at radius 50 towards 90°.
    bool arrow = false, heading = false, sensor = false;
    for (const DrawnItem& item : Of(DrawKind::FillPolygon)) {
        if (item.colour == 2 && item.points.size() == 3 &&
            item.points[0] == DrawPoint{c.x + 50, c.y})
            arrow = true;
        // The heading's dot (blue) at radius 57 towards 180°, the sensor's
        // (red) at radius 53 towards 180 + 90 + 180 = 90°.
        if (item.colour == 1 && std::abs(item.points[0].y - (c.y + 57)) <= 2) heading = true;
        if (item.colour == 2 && item.points.size() > 3 &&
            std::abs(item.points[0].x - (c.x + 53)) <= 1 && std::abs(item.points[0].y - c.y) <= 1)
            sensor = true;
    }
    EXPECT_TRUE(arrow);
    EXPECT_TRUE(heading);
    EXPECT_TRUE(sensor);
}

TEST_F(NumericPageTest, AnOldTerminalRoseHasNoDegreeMarkNorNumber) {
    ChannelRoles.windDir = 1;
    values[1] = 90.0;
    // A nonzero oldTerminal drops the degree mark and the number, but the compass labels stay.
    currentSite.tail.oldTerminal = 1;
    DrawPage({0, 255, 255, 255, 255, 255, 255, 255, 255, 255});
    EXPECT_FALSE(HasText("゜"));
    EXPECT_FALSE(HasText(" 90"));
    EXPECT_TRUE(HasText("NNE"));
}

}  // namespace
}  // namespace tav
