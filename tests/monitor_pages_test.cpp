// The monitor as shown: one page at 1:1, numeric or graph by its page flag,
// or the four pages of the overview, each shifted into its quarter.

#include "review/monitor_pages.h"

#include <gtest/gtest.h>

#include "monitor_fixture.h"
#include "review/monitor_file.h"

namespace tav {
namespace {

class MonitorPagesTest : public test::MonitorTest {
  protected:
    void SetUp() override {
        MonitorTest::SetUp();
        for (ChannelValues& slot : history.entries) slot.fill(kMissingValue);
        SiteTail& tail = currentSite.tail;
        tail.monitorSlots[0][0] = 1;
        tail.monitorSlots[1][0] = 2;
        tail.monitorSlots[2][0] = 3;
        tail.monitorFlags[3] = 1;
        tail.monitorExtra[3] = {4, 255, 255};
    }
    std::vector<SurfaceMapping> Mappings() const {
        std::vector<SurfaceMapping> mappings;
        for (const DrawnItem& item : Of(DrawKind::Mapping)) mappings.push_back(item.mapping);
        return mappings;
    }
    // The page whose ground follows each mapping: the first panel's name.
    TrendHistory history;
};

TEST_F(MonitorPagesTest, OnePageAtItsOwnSize) {
    struct Case {
        int page;
        const char* name;
        DrawPoint at;
    } cases[] = {
        {0, "ch1", {24, 32}}, {1, "ch2", {24, 32}}, {2, "ch3", {24, 32}}, {3, "   ch4", {8, 53}}};
    for (const Case& c : cases) {
        surface.Clear();
        DrawMonitor(surface, c.page, 1016, 508, values, history);
        ASSERT_EQ(Mappings().size(), 1u);
        EXPECT_EQ(Mappings()[0], (SurfaceMapping{0, 0, 624, 312, 0, 0, 624, 312}));
        EXPECT_TRUE(TextAt(c.at, c.name)) << c.page;
        // The page's ground comes first, the whole page in colour 13.
        const DrawnItem& ground = surface.Items()[1];
        EXPECT_EQ(ground.kind, DrawKind::FillPolygon);
        EXPECT_EQ(ground.colour, 13);
        EXPECT_EQ(ground.points[2], (DrawPoint{623, 311}));
    }
}

TEST_F(MonitorPagesTest, TheOverviewShowsAllFourInTheirQuarters) {
    DrawMonitor(surface, kMonitorOverviewPage, 1016, 508, values, history);
    const std::vector<SurfaceMapping> expected = {
        {0, 0, 1248, 624, 0, 0, 1016, 508},
        {-624, 0, 1248, 624, 0, 0, 1016, 508},
        {0, -312, 1248, 624, 0, 0, 1016, 508},
        {-624, -312, 1248, 624, 0, 0, 1016, 508},
    };
    EXPECT_EQ(Mappings(), expected);
    for (const char* name : {"ch1", "ch2", "ch3", "   ch4"}) EXPECT_TRUE(HasText(name)) << name;
    // Page 4 lands in the lower right quarter of the device.
    const DevicePoint corner = MapToDevice(expected[3], {0, 0});
    EXPECT_DOUBLE_EQ(corner.x, 508);
    EXPECT_DOUBLE_EQ(corner.y, 254);
}

TEST_F(MonitorPagesTest, PageFlagsChooseTheKindAndBadPagesDrawNothing) {
    currentSite.tail.monitorFlags[0] = 7;
    currentSite.tail.monitorExtra[0] = {1, 255, 255};
    DrawMonitorPage(surface, 0, values, history);
    EXPECT_TRUE(HasText("   ch1"));
    EXPECT_FALSE(TextAt({24, 32}, "ch1"));
    surface.Clear();
    DrawMonitorPage(surface, 4, values, history);
    DrawMonitorPage(surface, -1, values, history);
    EXPECT_TRUE(surface.Items().empty());
}

}  // namespace
}  // namespace tav
