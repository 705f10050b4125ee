#include <gtest/gtest.h>

#include "comm/acquisition.h"
#include "comm/connection.h"
#include "comm/value_history.h"
#include "shell/command_table.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"
#include "tests/terminal_link_fixture.h"

// Values a previous connection left, or that playback put into the live
// values, are never taken for live readings.

namespace tav {
namespace {

// The live values as playback leaves them: a replayed record's values and
// texts, and a history slot.
void LeaveReplayedValues() {
    {
        std::lock_guard lock(LiveData.mutex);
        LiveData.values.fill(40.0);
        std::snprintf(LiveData.timeText.data(), LiveData.timeText.size(), "2010/03/15 14:25:07");
    }
    ChannelValues values;
    values.fill(40.0);
    StoreHistory(5, values);
}

void ExpectNoLiveValues() {
    const LiveValues live = LiveData.Snapshot();
    for (double v : live.values) EXPECT_EQ(v, kMissingValue);
    EXPECT_STREQ(live.timeText.data(), "");
    for (double v : HistoryAt(5)) EXPECT_EQ(v, kMissingValue);
}

using LiveValuesReset = test::TerminalLinkTest;

TEST_F(LiveValuesReset, AConnectionStartsWithoutTheValuesLeftBefore) {
    LeaveReplayedValues();
    LinkState.connectionType = kLineMonitor;
    ui_.cancelDialogs = {true};
    Connect();
    ASSERT_EQ(LinkState.LinkConnected, 1);
    const LiveValues live = LiveData.Snapshot();
    for (double v : live.values) EXPECT_NE(v, 40.0) << "a value of the replayed record";
    for (double v : HistoryAt(5)) EXPECT_EQ(v, kMissingValue);
}

TEST_F(LiveValuesReset, EndingPlaybackForgetsTheReplayedValues) {
    LeaveReplayedValues();
    VideoState.playing = 1;
    ASSERT_TRUE(RunVideoCommand(kCmdPlaybackEnd));
    ExpectNoLiveValues();
}

}  // namespace
}  // namespace tav
