// The monitor's graph page: heights in a band, the curves from the
// ten-minute history with the gap ahead of the latest record, the cursor,
// and the history copied from the store the acquisition fills.

#include "review/monitor_trends.h"

#include <gtest/gtest.h>

#include "comm/acquisition.h"
#include "monitor_fixture.h"

namespace tav {
namespace {

class TrendTest : public test::MonitorTest {
  protected:
    void SetUp() override {
        MonitorTest::SetUp();
        for (ChannelValues& slot : history.entries) slot.fill(kMissingValue);
    }
    // The polylines drawn as curves (colour 2).
    std::vector<DrawnItem> Curves() const {
        std::vector<DrawnItem> curves;
        for (const DrawnItem& item : Of(DrawKind::Polyline))
            if (item.colour == 2) curves.push_back(item);
        return curves;
    }
    TrendHistory history;
};

TEST_F(TrendTest, HeightsInTheBand) {
    currentSite.channels[1].minimum = -10;
    currentSite.channels[1].maximum = 30;
    currentSite.channels[2].outputFormat = 7;
    currentSite.channels[3].minimum = 50;
    currentSite.channels[3].maximum = 50;
    currentSite.channels[4].minimum = 60;
    currentSite.channels[4].maximum = 50;
    struct Case {
        int ch;
        double value;
        int height;
    } cases[] = {
        {1, -10, 0},
        {1, 10, 40},
        {1, 30, 80},
        {1, 99, 80},
        {1, -99, 0},
        {1, -32767, -1},
        // Directions by sector: NNE at the base, north at the top.
        {2, 11.25, 0},
        {2, 90, 80 * 3 / 15},
        {2, 348.75, 80},
        {2, 0, 80},
        {2, 360, 80},
        {2, 361, -1},
        {2, -1, -1},
        // A scale whose maximum is not above its minimum draws nothing.
        {3, 50, -1},
        {4, 55, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrendHeight(c.value, c.ch), c.height) << c.ch << " " << c.value;
}

TEST_F(TrendTest, TheCurveRunsToTheLatestRecordWithAGapAheadOfIt) {
    // A full ring of 50 on 0..100, the latest record at index 300.
    for (ChannelValues& slot : history.entries) slot[5] = 50;
    history.current = 300;
    currentSite.tail.monitorExtra[0] = {5, 255, 255};
    DrawTrendPage(surface, currentSite.tail.monitorExtra[0], history);
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 2u);
    // 0..300 and 302..599, halfway up the first band (base 117).
    EXPECT_EQ(curves[0].points.front(), (DrawPoint{77, 77}));
    EXPECT_EQ(curves[0].points.back(), (DrawPoint{TrendX(300), 77}));
    EXPECT_EQ(curves[1].points.front(), (DrawPoint{TrendX(302), 77}));
    EXPECT_EQ(curves[1].points.back(), (DrawPoint{TrendX(599), 77}));
    EXPECT_EQ(TrendX(599), 77 + 541);
    // The cursor at the latest second, and the latest value in the margin.
    bool cursor = false;
    for (const DrawnItem& item : Of(DrawKind::Line))
        if (item.colour == 2 && item.points[0] == DrawPoint{76 + 271, 37} &&
            item.points[1] == DrawPoint{76 + 271, 281})
            cursor = true;
    EXPECT_TRUE(cursor);
    EXPECT_TRUE(TextAt({8, 117 - 45}, "    50"));
    EXPECT_TRUE(TextAt({20, 39}, "   100"));
    EXPECT_TRUE(TextAt({20, 107}, "     0"));
}

TEST_F(TrendTest, TheGapAfterTheLastIndexIsAtTheStart) {
    for (ChannelValues& slot : history.entries) slot[5] = 50;
    history.current = 599;
    DrawTrendPage(surface, {255, 5, 255}, history);
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0].points.front(), (DrawPoint{TrendX(1), 199 - 40}));
    EXPECT_EQ(curves[0].points.size(), 599u);
}

TEST_F(TrendTest, MissingValuesAndAFlatScaleBreakOrDropTheCurve) {
    for (ChannelValues& slot : history.entries) {
        slot[5] = 50;
        slot[6] = 50;
    }
    history.entries[100][5] = kMissingValue;
    currentSite.channels[6].maximum = currentSite.channels[6].minimum;
    history.current = 599;
    DrawTrendPage(surface, {5, 6, 255}, history);
    const auto curves = Curves();
    ASSERT_EQ(curves.size(), 2u);  // channel 5 in two pieces, channel 6 not at all
    EXPECT_EQ(curves[0].points.back().x, TrendX(99));
    EXPECT_EQ(curves[1].points.front().x, TrendX(101));
    // The flat channel still has its scale and name.
    EXPECT_TRUE(TextAt({8, 82 + 53}, "   ch6"));
}

TEST_F(TrendTest, EmptyAndDamagedTrendSlotsDrawNoScaleNorCurve) {
    for (ChannelValues& slot : history.entries) slot.fill(1);
    history.current = 10;
    DrawTrendPage(surface, {255, 28, 200}, history);
    EXPECT_TRUE(Curves().empty());
    EXPECT_FALSE(HasText("   100"));
}

TEST_F(TrendTest, TheHistoryIsTakenFromTheStore) {
    ClearHistory();
    ChannelValues v;
    v.fill(7);
    StoreHistory(10, v);
    v.fill(9);
    StoreHistory(13, v);  // 11 and 12 filled with the last value
    const TrendHistory taken = TakeTrendHistory();
    EXPECT_EQ(taken.current, 13);
    EXPECT_EQ(taken.entries[12][0], 7);
    EXPECT_EQ(taken.entries[13][27], 9);
    EXPECT_EQ(taken.entries[14][0], kMissingValue);
    ClearHistory();
}

}  // namespace
}  // namespace tav
