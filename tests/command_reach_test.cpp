// What the user can reach does something: every command of the menu, the
// toolbar of the display mode, the keys and the file bar, in every display
// mode, is enabled only when running it changes something. And one command
// at a time: a command's waits let keys and the close box through, which
// start nothing until it has ended.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "recording/recorder.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/enable_rules.h"
#include "shell/frame_cycle.h"
#include "shell/frame_link.h"
#include "shell/graph_commands.h"
#include "shell/monitor_commands.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

// What the frame was asked to do at once.
struct FrameCalls {
    int layOuts = 0, toolbarSwitches = 0, repaints = 0, closes = 0;
};
FrameCalls frameCalls;

void InstallRecordingFrameLink() {
    frameCalls = {};
    FrameLink link;
    link.layOut = [] { ++frameCalls.layOuts; };
    link.switchToolbar = [] { ++frameCalls.toolbarSwitches; };
    link.repaintView = [] { ++frameCalls.repaints; };
    link.close = [] { ++frameCalls.closes; };
    SetFrameLink(link);
}

// A scripted screen whose waits can act as a user acting during them.
class WaitingUi : public test::ScriptedUi {
  public:
    std::function<void()> duringWait;  // run in the first wait only
    void Delay(int milliseconds) override {
        ScriptedUi::Delay(milliseconds);
        if (duringWait) {
            auto action = std::move(duringWait);
            duringWait = nullptr;
            action();
        }
    }
};

// Everything a command can change that the user could notice.
auto Observe(const test::ScriptedUi& ui) {
    return std::make_tuple(
        DisplayState.viewMode.load(), DisplayState.lastViewCommand.load(),
        DisplayState.layoutDirty.load(), DisplayState.fileBarDirty.load(),
        DisplayState.toolbarDirty.load(), DisplayState.listRefreshRequest.load(),
        DisplayState.viewRedrawRequest.load(), DisplayState.pageMarker, DisplayState.pageIndex,
        KpState.currentKp.load(), KpState.kpDirection.load(), RecordingState.recording.load(),
        LinkState.LinkConnected.load(), LinkState.ggaTestOutput.load(), LinkState.FanOn.load(),
        VideoState.playing.load(), VideoState.controlCode.load(), ReviewState.selectedDataFile,
        ReviewState.recordCount.load(), ui.boxes.size(), ui.questions.size(), ui.kpProposals.size(),
        ui.fileDialogFolders.size(), ui.editedKpFiles.size(), ui.pointDialogs.size(),
        ui.renameDialogs.size(), ui.abouts, ui.printSetups, ui.printRangeDialogs.size(),
        ui.printedLists.size(), ui.systemSettingsDialogs, ui.messageWindows.size(),
        ui.workerDialogs.size(), ui.beeps, frameCalls.layOuts, frameCalls.toolbarSwitches,
        frameCalls.repaints, frameCalls.closes);
}

// The link around the display mode.
enum class Link { kIdle, kReady, kRecording };

struct Situation {
    int32_t mode;
    Link link;
};

const char* LinkName(Link link) {
    switch (link) {
        case Link::kIdle:
            return "not connected";
        case Link::kReady:
            return "connected";
        case Link::kRecording:
            return "recording";
    }
    return "";
}

constexpr int32_t kModes[] = {kViewMonitor,       kViewMonitorPending, kViewDataList,
                              kViewGraph,         kViewLiveCamera,     kViewKpGraph,
                              kViewVideoPlayback, kViewStillPrint,     kViewStillSave};

bool Replaying(int32_t mode) {
    return mode == kViewVideoPlayback || mode == kViewStillPrint || mode == kViewStillSave;
}

// The commands the user can reach in `mode`: the menu, the keys, the
// toolbar set of the mode and the file bar while it is shown.
std::set<int32_t> Reachable(int32_t mode) {
    std::set<int32_t> ids;
    std::vector<const MenuNode*> pending;
    for (const MenuNode& node : MainMenu()) pending.push_back(&node);
    while (!pending.empty()) {
        const MenuNode* node = pending.back();
        pending.pop_back();
        if (node->kind == MenuNodeKind::kCommand) ids.insert(node->id);
        for (const MenuNode& item : node->items) pending.push_back(&item);
    }
    for (const Accelerator& key : Accelerators()) ids.insert(key.id);
    for (int32_t id : mode == kViewVideoPlayback ? PlaybackToolbar() : NormalToolbar()) {
        if (id != kSeparator) ids.insert(id);
    }
    if (DecideLayout(mode, {}, 0, 0, false).sliderAndFileBar) {
        for (int32_t id : FileBarButtons()) ids.insert(id);
    }
    return ids;
}

class CommandReachTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        ResetRecorder();
        PcClock.Set({2010, 3, 15, 14, 25, 7});
        currentSite.tail.saveInterval = 1;
        ClearCommandHooks();
        AddCommandHook(kVideoCommandHook);  // as the program registers them
        AddCommandHook(kGraphCommandHook);
        AddCommandHook(kMonitorCommandHook);
        InstallRecordingFrameLink();
    }
    void TearDown() override {
        SetUiServices(&ui_);
        ResetRecorder();
        ClearCommandHooks();
        SetFrameLink({});
        DriveTest::TearDown();
    }

    // The shared state of a program showing `s.mode`, with a fresh screen.
    void Arrange(const Situation& s) {
        ResetRecorder();
        ResetSharedState();
        ResetMessageServices();
        screen_ = std::make_unique<WaitingUi>();
        SetUiServices(screen_.get());
        frameCalls = {};
        SetViewMode(s.mode);
        if (s.link != Link::kIdle) {
            LinkState.LinkConnected = 1;
            LinkState.LinkReady = 1;
        }
        if (s.link == Link::kRecording) RecordingState.recording = 1;
        const bool review = s.mode == kViewDataList || s.mode == kViewGraph ||
                            s.mode == kViewKpGraph || Replaying(s.mode);
        if (review) {
            ReviewState.selectedDataFile = File("20100315100000.DAT");
            ReviewState.recordCount = 10;
        }
        if (Replaying(s.mode)) {
            VideoState.playing = 1;
            VideoState.controlCode = s.mode == kViewVideoPlayback ? kVideoPlay : kVideoPause;
        }
    }

    std::vector<Situation> Situations() const {
        std::vector<Situation> all;
        for (int32_t mode : kModes) {
            all.push_back({mode, Link::kIdle});
            if (Replaying(mode)) continue;  // a replay runs without the link
            all.push_back({mode, Link::kReady});
            all.push_back({mode, Link::kRecording});
        }
        return all;
    }

    std::unique_ptr<WaitingUi> screen_;
};

TEST_F(CommandReachTest, AnEnabledCommandChangesSomething) {
    int enabled = 0;
    for (const Situation& s : Situations()) {
        for (int32_t id : Reachable(s.mode)) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << s.mode << ", " << LinkName(s.link) << ", command " << id);
            Arrange(s);
            if (!IsCommandEnabled(id)) continue;
            ++enabled;
            const auto before = Observe(*screen_);
            EXPECT_TRUE(RunCommand(id));
            EXPECT_NE(Observe(*screen_), before) << "enabled, but nothing happened";
        }
    }
    EXPECT_GT(enabled, 100) << "the walk reached too few enabled commands";
}

// Commands that nothing in this system carries out stay greyed wherever
// the user meets them, and the ones with no place stay greyed too. Paging
// is carried out by the list, the graphs and the monitor; the other displays
// do not page.
TEST_F(CommandReachTest, CommandsWithoutAHandlerAreGreyedInEveryMode) {
    const int32_t never[] = {kCmdPreviousPage, kCmdNextPage, kCmdEmpty,
                             kCmdFanOn,        kCmdFanOff,   kCmdDirectionCorrection};
    for (const Situation& s : Situations()) {
        Arrange(s);
        AccessLock.unlocked = 1;
        for (int32_t id : never) {
            const bool paging = id == kCmdPreviousPage || id == kCmdNextPage;
            const bool pages = s.mode == kViewDataList || s.mode == kViewGraph ||
                               s.mode == kViewKpGraph || s.mode == kViewMonitor ||
                               s.mode == kViewMonitorPending;
            if (paging && pages) continue;
            SCOPED_TRACE(testing::Message() << "mode " << s.mode << ", command " << id);
            EXPECT_FALSE(IsCommandEnabled(id));
            EXPECT_FALSE(RunCommand(id));
        }
    }
}

// Ctrl+P always does something: it prints, or it says that the display
// has nothing to print.
TEST_F(CommandReachTest, PrintIsEnabledInEveryMode) {
    for (const Situation& s : Situations()) {
        SCOPED_TRACE(testing::Message() << "mode " << s.mode << ", " << LinkName(s.link));
        Arrange(s);
        EXPECT_TRUE(IsCommandEnabled(kCmdPrint));
    }
}

// F4 pressed again while the first F4 waits for the link: the second does
// nothing, the link is hung up once.
TEST_F(CommandReachTest, ASecondCommandDuringAWaitIsIgnored) {
    Arrange({kViewLiveCamera, Link::kReady});
    bool nestedRan = true;
    bool runningDuringWait = false;
    screen_->duringWait = [&] {
        runningDuringWait = CommandRunning();
        nestedRan = RunCommand(kCmdDisconnect);
    };
    ASSERT_TRUE(RunCommand(kCmdDisconnect));
    EXPECT_TRUE(runningDuringWait);
    EXPECT_FALSE(nestedRan);
    EXPECT_EQ(screen_->messageWindows, std::vector<std::string>{"  回線切断中  "});
    EXPECT_EQ(LinkState.LinkConnected, 0);
    EXPECT_FALSE(CommandRunning());

    // The next F4 after it runs as usual (and finds nothing to do).
    LinkState.LinkConnected = 1;
    LinkState.LinkReady = 1;
    EXPECT_TRUE(RunCommand(kCmdDisconnect));
    EXPECT_EQ(screen_->messageWindows.size(), 2u);
}

// The close box pressed while a command waits: the frame closes once the
// command has ended, not in its middle.
TEST_F(CommandReachTest, CloseDuringACommandIsCarriedOutAfterIt) {
    EXPECT_FALSE(DeferCloseWhileCommandRuns()) << "no command runs: close now";
    Arrange({kViewLiveCamera, Link::kReady});
    int closesDuringWait = -1;
    screen_->duringWait = [&] {
        EXPECT_TRUE(DeferCloseWhileCommandRuns());
        closesDuringWait = frameCalls.closes;
    };
    ASSERT_TRUE(RunCommand(kCmdDisconnect));
    EXPECT_EQ(closesDuringWait, 0);
    EXPECT_EQ(frameCalls.closes, 1);
    EXPECT_FALSE(DeferCloseWhileCommandRuns());
    ASSERT_TRUE(RunCommand(kCmdAbout));
    EXPECT_EQ(frameCalls.closes, 1) << "a put-off close is carried out once";
}

TEST_F(CommandReachTest, TheExitCommandClosesTheFrame) {
    for (Link link : {Link::kIdle, Link::kRecording}) {
        Arrange({kViewLiveCamera, link});
        ASSERT_TRUE(RunCommand(kCmdExit));
        EXPECT_EQ(frameCalls.closes, 1);
    }
}

}  // namespace
}  // namespace tav
