// The time and KP graph commands: shown over the prepared range from the
// first page, refused without a loaded drive, paged with the beep at
// either end.

#include "shell/graph_commands.h"

#include <gtest/gtest.h>

#include "review/graph_settings.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/frame_link.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

// Counts repaints asked for through the frame link, so the paging test can tell a turned page from
// a refused one.
int repaints = 0;

class GraphCommandsTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        DataRecords.Clear();
        GraphSettings.Reset();
        ClearCommandHooks();
        // Only the graph hook is registered, so RunCommand reaches graph handling and nothing
        // else.
        AddCommandHook(kGraphCommandHook);
        repaints = 0;
        FrameLink link;
        link.repaintView = [] { ++repaints; };
        SetFrameLink(link);
        AccessLock.unlocked = 1;
        // Starting on the live camera lets the refusal test see that a refused command leaves the
        // view unchanged.
        SetViewMode(kViewLiveCamera);
    }
    void TearDown() override {
        SetFrameLink({});
        ClearCommandHooks();
        DataRecords.Clear();
        GraphSettings.Reset();
        ReviewState.recordCount = 0;
        DisplayState.Reset();
        DriveTest::TearDown();
    }
    // 10:03:20 to 10:41:05, one record a second, KP from 15.2 down to 12.7.
    void Load() {
        // 37 min 45 s is 2265 s, and the loop's <= makes 2266 records, from 10:03:20 through
        // 10:41:05.
        const int seconds = 37 * 60 + 45;
        for (int i = 0; i <= seconds; ++i) {
            StoredRecord r{test::AddSeconds({2026, 12, 13, 10, 3, 20}, i), {}};
            r.values.fill(kMissingValue);
            // KP falls linearly from 15.2 at i = 0 to 12.7 at the last record.
            r.values[0] = 15.2 - 2.5 * i / seconds;
            DataRecords.Append(r);
        }
        ReviewState.recordCount = DataRecords.Count();
    }
};

TEST_F(GraphCommandsTest, WithoutALoadedDriveTheBoxSaysSoAndTheDisplayStays) {
    for (int32_t id : {kCmdTimeGraph, kCmdKpGraph}) {
        ASSERT_TRUE(RunCommand(id));
        EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    }
    // Each refused command shows one box; the second one is checked for the no-data text.
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(ui_.boxes[1].text, kNoDataLoadedText);
}

TEST_F(GraphCommandsTest, EachGraphShowsItsPreparedRangeFromTheFirstPage) {
    Load();
    DisplayState.pageIndex = 4;
    ASSERT_TRUE(RunCommand(kCmdTimeGraph));
    EXPECT_EQ(DisplayState.viewMode, kViewGraph);
    EXPECT_EQ(DisplayState.lastViewCommand, kViewGraph);
    EXPECT_EQ(DisplayState.pageIndex, 0);
    // The records' span, 10:03:20 to 10:41:05, is widened to 36000 s (10:00) for 3000 s (to
    // 10:50).
    EXPECT_EQ(GraphSettings.time, (TimeRange{36000, 3000}));

    DisplayState.pageIndex = 2;
    ASSERT_TRUE(RunCommand(kCmdKpGraph));
    EXPECT_EQ(DisplayState.viewMode, kViewKpGraph);
    EXPECT_EQ(DisplayState.pageIndex, 0);
    // The KP span 12.7 to 15.2 is widened to 12 km for 4 km.
    EXPECT_EQ(GraphSettings.kp, (KpRange{12, 4}));
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(GraphCommandsTest, PagesTurnThroughTheTenWithTheBeepAtEitherEnd) {
    Load();
    ASSERT_TRUE(RunCommand(kCmdKpGraph));
    // On page 0, Previous beeps and does not repaint; nine Nexts then reach page 9 with one
    // repaint each, and a tenth beeps and stays.
    ASSERT_TRUE(RunCommand(kCmdPreviousPage));
    EXPECT_EQ(ui_.beeps, 1);
    EXPECT_EQ(repaints, 0);
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(RunCommand(kCmdNextPage));
    EXPECT_EQ(DisplayState.pageIndex, 9);
    EXPECT_EQ(repaints, 9);
    ASSERT_TRUE(RunCommand(kCmdNextPage));
    EXPECT_EQ(ui_.beeps, 2);
    EXPECT_EQ(DisplayState.pageIndex, 9);
    ASSERT_TRUE(RunCommand(kCmdPreviousPage));
    EXPECT_EQ(DisplayState.pageIndex, 8);

    // Outside the graphs the graph hook leaves paging alone.
    SetViewMode(kViewLiveCamera);
    EXPECT_FALSE(HandlesGraphCommand(kCmdNextPage));
    // Once the view is no longer a graph, the hook declines paging and running it reports false.
    EXPECT_FALSE(RunGraphCommand(kCmdNextPage));
}

}  // namespace
}  // namespace tav
