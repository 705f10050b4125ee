// The graphs' settings for the run: ranges prepared from the loaded drive,
// the view of a page, paging, and the ranges typed in the graph dialogs.

#include "review/graph_settings.h"

#include <gtest/gtest.h>

#include "state/channel_roles.h"
#include "state/missing_value.h"
#include "state/review_state.h"

namespace tav {
namespace {

// Fixture resets the global GraphSettings, ChannelRoles and DataRecords around every test.
// TearDown also zeroes ReviewState.recordCount, which the tests set to tell range preparation how
// many records are loaded.
class GraphSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GraphSettings.Reset();
        ChannelRoles.Reset();
        DataRecords.Clear();
    }
    void TearDown() override {
        GraphSettings.Reset();
        ChannelRoles.Reset();
        DataRecords.Clear();
        ReviewState.recordCount = 0;
    }
};

TEST_F(GraphSettingsTest, RangesArePreparedFromTheLoadedDrive) {
    ChannelRoles.kpChannel = 2;
    const double kps[] = {15.2, 14.0, 12.7};
    for (int i = 0; i < 3; ++i) {
        StoredRecord r{{2026, 12, 13, 23, 55, static_cast<int16_t>(i)}, {}};
        r.values.fill(kMissingValue);
        r.values[2] = kps[i];
        DataRecords.Append(r);
    }
    // The last record is dated the next day at 00:12, so the time range has to run over midnight.
    StoredRecord last{{2026, 12, 14, 0, 12, 0}, {}};
    last.values.fill(kMissingValue);
    last.values[2] = 12.7;
    DataRecords.Append(last);
    ReviewState.recordCount = 4;
    PrepareGraphRange(GraphKind::Time);
    PrepareGraphRange(GraphKind::Kp);
    // 23:55 is floored to 23:50 (85800) and 00:12 is rounded up to 00:20, 1800 s later. KPs
    // 12.7..15.2 widen to the whole kilometres 12..16.
    EXPECT_EQ(GraphSettings.time, (TimeRange{85800, 1800}));
    EXPECT_EQ(GraphSettings.kp, (KpRange{12, 4}));

    GraphSettings.headers[0] = "見出し";
    // The view takes kind and page as given, and origin, span and headers from GraphSettings for
    // that kind.
    const GraphView view = CurrentGraphView(GraphKind::Kp, 3);
    EXPECT_EQ(view.kind, GraphKind::Kp);
    EXPECT_EQ(view.page, 3);
    EXPECT_EQ(view.origin, 12);
    EXPECT_EQ(view.span, 4);
    EXPECT_EQ(view.headers[0], "見出し");
    EXPECT_EQ(CurrentGraphView(GraphKind::Time, 0).origin, 85800);
}

TEST_F(GraphSettingsTest, PagesTurnWithinTheTen) {
    struct Case {
        int page;
        bool next;
        bool turned;
        int after;
    } cases[] = {
        {0, true, true, 1},  {8, true, true, 9},  {9, true, false, 9},
        {9, false, true, 8}, {1, false, true, 0}, {0, false, false, 0},
    };
    for (const Case& c : cases) {
        int page = c.page;
        EXPECT_EQ(TurnGraphPage(page, c.next), c.turned) << c.page << c.next;
        EXPECT_EQ(page, c.after) << c.page << c.next;
    }
}

TEST_F(GraphSettingsTest, TimesAreShownAndReadAsHoursAndMinutes) {
    EXPECT_EQ(GraphTimeText(36000), "10:00");
    // 85800 + 1800 passes 86400 and wraps to 00:20.
    EXPECT_EQ(GraphTimeText(85800 + 1800), "00:20");
    struct Case {
        const char* text;
        int seconds;
    } cases[] = {
        {"10:50", 39000}, {"23.59", 86340}, {"00 05", 300}, {"07:30  ", 27000},
        {"24:00", 0},     {"12:60", 0},     {"1:30", 0},    {"10:5", 0},
        {"ab:cd", 0},     {"10:500", 0},    {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadGraphTime(c.text), c.seconds) << c.text;
}

TEST_F(GraphSettingsTest, DialogRangesPassMidnightAndAreNeverEmpty) {
    struct TimeCase {
        const char *start, *end;
        TimeRange range;
    } times[] = {
        {"10:00", "10:50", {36000, 3000}},
        {"23:50", "00:20", {85800, 1800}},
        {"10:00", "10:00", {36000, kSecondsPerDay}},
        {"xx", "01:00", {0, 3600}},
    };
    // An end before the start runs over midnight, equal times give a whole day, and an unreadable
    // start reads as 00:00.
    for (const TimeCase& c : times)
        EXPECT_EQ(TimeRangeBetween(c.start, c.end), c.range) << c.start << "-" << c.end;
    struct KpCase {
        int start, end;
        KpRange range;
    } kps[] = {{12, 16, {12, 4}}, {12, 12, {12, 1}}, {16, 12, {16, 1}}, {-3, 0, {-3, 3}}};
    for (const KpCase& c : kps)
        EXPECT_EQ(KpRangeBetween(c.start, c.end), c.range) << c.start << "-" << c.end;
}

}  // namespace
}  // namespace tav
