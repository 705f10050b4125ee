// The live monitor reached by its command while connected, left by the
// camera command and by disconnecting, and its pages turned by the page
// commands without wrapping round.

#include "shell/monitor_commands.h"

#include <gtest/gtest.h>

#include "review/monitor_file.h"
#include "shell/command_table.h"
#include "shell/enable_rules.h"
#include "state/shared_state.h"
#include "test_support.h"

namespace tav {
namespace {

// Only the monitor command hook is installed, and each test starts from the default monitor file
// in the live camera view. The hooks and monitorFile are global, so TearDown clears and restores
// them.
class MonitorCommandsTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        ClearCommandHooks();
        AddCommandHook(kMonitorCommandHook);
        monitorFile = DefaultMonitorFile();
        SetViewMode(kViewLiveCamera);
    }
    void TearDown() override {
        ClearCommandHooks();
        monitorFile = DefaultMonitorFile();
        ProgramFolderTest::TearDown();
    }
    // Setting the two link flags directly is enough for the monitor command to become enabled.
    void Connect() {
        LinkState.LinkConnected = 1;
        LinkState.LinkReady = 1;
    }
    // Decodes monitor.dat from disk, so a page turn can be seen to be saved and not only held in
    // monitorFile.
    int StoredPage() const {
        return DecodeMonitorFile(test::ReadBytes(File("monitor.dat"))).Page();
    }
};

// While not connected the command is disabled, running it returns false, and the view stays on the
// camera.
TEST_F(MonitorCommandsTest, F2ShowsTheMonitorOnlyWhileConnected) {
    EXPECT_FALSE(IsCommandEnabled(kCmdMonitorDisplay));
    EXPECT_FALSE(RunCommand(kCmdMonitorDisplay));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);

    Connect();
    EXPECT_TRUE(IsCommandEnabled(kCmdMonitorDisplay));
    ASSERT_TRUE(RunCommand(kCmdMonitorDisplay));
    EXPECT_EQ(DisplayState.viewMode, kViewMonitor);
    EXPECT_EQ(DisplayState.lastViewCommand, kViewMonitor);
    EXPECT_EQ(DisplayState.viewRedrawRequest, 1);
    // Shown already (also with an update pending): nothing more to do.
    EXPECT_FALSE(IsCommandEnabled(kCmdMonitorDisplay));
    // A pending monitor view counts as already shown, so the command stays disabled.
    DisplayState.viewMode = kViewMonitorPending;
    EXPECT_FALSE(IsCommandEnabled(kCmdMonitorDisplay));

    // F3 goes back to the camera.
    ASSERT_TRUE(RunCommand(kCmdCameraDisplay));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
}

// Disconnecting while the monitor is shown clears LinkConnected and switches the view back to the
// camera.
TEST_F(MonitorCommandsTest, DisconnectingLeavesTheMonitorForTheCamera) {
    Connect();
    ASSERT_TRUE(RunCommand(kCmdMonitorDisplay));
    ASSERT_TRUE(RunCommand(kCmdDisconnect));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    EXPECT_EQ(LinkState.LinkConnected, 0);
}

TEST_F(MonitorCommandsTest, PagesTurnUpToTheOverviewAndBackWithoutWrapping) {
    Connect();
    ASSERT_TRUE(RunCommand(kCmdMonitorDisplay));
    EXPECT_FALSE(IsCommandEnabled(kCmdPreviousPage)) << "page 1 is the first";
    EXPECT_FALSE(RunCommand(kCmdPreviousPage));
    // Each turn updates monitorFile, writes the same page to monitor.dat and raises
    // viewRedrawRequest; the request is cleared first so every turn must set it again.
    for (int page = 1; page <= 4; ++page) {
        DisplayState.viewRedrawRequest = 0;
        ASSERT_TRUE(RunCommand(kCmdNextPage)) << page;
        EXPECT_EQ(monitorFile.Page(), page);
        EXPECT_EQ(StoredPage(), page);
        EXPECT_EQ(DisplayState.viewRedrawRequest, 1);
    }
    EXPECT_FALSE(IsCommandEnabled(kCmdNextPage)) << "the overview is the last";
    EXPECT_FALSE(RunCommand(kCmdNextPage));
    EXPECT_EQ(monitorFile.Page(), 4);
    ASSERT_TRUE(RunCommand(kCmdPreviousPage));
    EXPECT_EQ(StoredPage(), 3);
    // The refused turns at both ends did not beep.
    EXPECT_EQ(ui_.beeps, 0);
}

// The page is set directly in words[0]; in the other views the page commands fail and page 2 is
// left as it was.
TEST_F(MonitorCommandsTest, OtherDisplaysPageWithoutTheMonitor) {
    monitorFile.words[0] = 2;
    for (int32_t mode : {kViewLiveCamera, kViewGraph, kViewKpGraph}) {
        SetViewMode(mode);
        EXPECT_FALSE(RunCommand(kCmdNextPage)) << mode;
        EXPECT_FALSE(RunCommand(kCmdPreviousPage)) << mode;
    }
    EXPECT_EQ(monitorFile.Page(), 2);
}

}  // namespace
}  // namespace tav
