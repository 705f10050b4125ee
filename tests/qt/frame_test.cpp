// The frame as a user meets it: keys and buttons reaching commands (and
// disabled ones doing nothing), the window geometry of each display mode,
// the cycle filling the bars, the toolbar switch and the direction button.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <chrono>
#include <cstring>
#include <vector>

#include "shell/access_lock_file.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/frame_link.h"
#include "shell/qt/CListBar.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/command_actions.h"
#include "shell/qt/frame_bars.h"
#include "shell/video_commands.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

// The fixture builds and shows the frame after registering the video command hook, and clears the
// hooks again once the frame is gone.
class FrameTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // The hook is registered before the frame exists, so the frame is built with it in place.
        AddCommandHook(kVideoCommandHook);  // as the program registers it
        frame_ = std::make_unique<CMainFrame>();
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }
    void TearDown() override {
        frame_.reset();
        // Clearing the hooks leaves the next test to register its own.
        ClearCommandHooks();
        ProgramFolderTest::TearDown();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Unlike the data-list test, no refresh comes first. A key acts on the enabled state from
        // the last RefreshCommands or Tick(100).
        QTest::keyClick(frame_.get(), key, modifiers);
        QApplication::processEvents();
    }
    // Lets the window system deliver the geometry changes.
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    }
    // The frame's sizes are those of the whole window, frame included.
    QSize Size() const { return frame_->frameGeometry().size(); }
    void ResizeWhole(int width, int height) {
        // The margins are subtracted so that the whole window, frame included, comes out at width
        // × height. For example, margins of 2 px left and right turn a width of 300 into a client
        // width of 296.
        const FrameMargins m = frame_->frameMargins();
        frame_->resize(width - m.left - m.right, height - m.top - m.bottom);
    }

    std::unique_ptr<CMainFrame> frame_;
};

// The start state has the title, the camera mode, 1028 × 768 at the origin, the live bar, toolbar
// set 128, no slider, five menus and no QStatusBar child at all.
TEST_F(FrameTest, StartsAsTheLiveCameraDisplay) {
    Settle();
    EXPECT_EQ(frame_->windowTitle(), QStringLiteral("Tavrin"));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    EXPECT_EQ(Size(), QSize(1028, 768));
    EXPECT_EQ(frame_->pos(), QPoint(0, 0));
    EXPECT_TRUE(frame_->liveBarHolder()->isVisible());
    EXPECT_EQ(frame_->toolbarSet(), 128);
    EXPECT_FALSE(frame_->sliderBar()->slider()->isVisible());
    EXPECT_EQ(frame_->menuBar()->actions().size(), 5);
    EXPECT_EQ(frame_->findChild<QStatusBar*>(), nullptr) << "no status bar";
}

TEST_F(FrameTest, EachDisplayModeGetsItsWindowAndBars) {
    // Graph and KP graph are 1028 × 718, the data list 1028 × 608, and camera and playback 1028 ×
    // 768. The live bar comes with camera and playback only, the list with the data list only, and
    // the file bar with every mode.
    struct Case {
        int32_t mode;
        QSize size;
        bool live, list, fileBar;
    } cases[] = {
        {kViewGraph, {1028, 718}, false, false, true},
        {kViewLiveCamera, {1028, 768}, true, false, true},
        {kViewDataList, {1028, 608}, false, true, true},
        {kViewKpGraph, {1028, 718}, false, false, true},
        {kViewVideoPlayback, {1028, 768}, true, false, true},
    };
    for (const Case& c : cases) {
        SetViewMode(c.mode);
        // The layout is requested right after the mode change, and Settle lets the resulting
        // resize arrive before the size is read.
        LayOutFrameNow();
        Settle();
        EXPECT_EQ(Size(), c.size) << c.mode;
        EXPECT_EQ(frame_->liveBarHolder()->isVisible(), c.live) << c.mode;
        EXPECT_EQ(frame_->listBar()->isVisible(), c.list) << c.mode;
        EXPECT_EQ(frame_->fileBarHolder()->isVisible(), c.fileBar) << c.mode;
    }
}

TEST_F(FrameTest, AReviewWindowResizedTo300WideBecomes400By294) {
    SetViewMode(kViewStillSave);
    LayOutFrameNow();
    Settle();
    // A width of 300 comes back as 400 and a height of 500 as 294. The stored review size follows
    // the result, not the request.
    ResizeWhole(300, 500);
    Settle();
    EXPECT_EQ(Size(), QSize(400, 294));
    EXPECT_EQ(DisplayState.reviewWidth, 400);
    EXPECT_EQ(DisplayState.reviewHeight, 294);
    // At width 812 a requested height of 300 comes back as 500.
    ResizeWhole(812, 300);
    Settle();
    EXPECT_EQ(Size(), QSize(812, 500));
}

TEST_F(FrameTest, ResizingTheCameraDisplayChangesNothing) {
    Settle();
    // In camera mode a resize leaves the window's right edge as stored, and the review size stays
    // the start size.
    const WindowRect before = DisplayState.windowRect;
    frame_->resize(700, 500);
    Settle();
    EXPECT_EQ(DisplayState.windowRect.right, before.right);
    EXPECT_EQ(DisplayState.reviewWidth, kFrameWidth) << "the start size stays the review size";
    EXPECT_EQ(DisplayState.reviewHeight, kFrameHeight);
}

TEST_F(FrameTest, KeysReachEnabledCommandsOnly) {
    SetViewMode(kViewDataList);
    frame_->Tick(100);  // the half-second tick refreshes the commands
    // F3 acts because the tick just refreshed the commands in data-list mode.
    Key(Qt::Key_F3);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera) << "F3: camera display";

    Key(Qt::Key_F7);
    // F7 proposes a KP set once.
    EXPECT_EQ(ui_.kpProposals.size(), 1u) << "F7: KP set";

    for (Qt::Key dead :
         {Qt::Key_F2, Qt::Key_F8, Qt::Key_F11, Qt::Key_F12, Qt::Key_F4, Qt::Key_F6, Qt::Key_F5}) {
        Key(dead);
    }
    EXPECT_EQ(ui_.kpProposals.size(), 1u) << "F5 (record start) is greyed without a link";
    EXPECT_EQ(RecordingState.recording, 0);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    EXPECT_TRUE(ui_.boxes.empty());

    Key(Qt::Key_F10);
    // In camera mode with no data file loaded, F10 opens exactly one box instead of switching the
    // display.
    ASSERT_EQ(ui_.boxes.size(), 1u) << "F10: data display without data says so";
    EXPECT_EQ(ui_.boxes[0].text, "データファイルがローディングされていません。");
}

TEST_F(FrameTest, ALockedGroupGreysItsButtonsAndKeys) {
    // The 80 bytes are all zero except byte 60 = 15 × 4, which the existing comment ties to group
    // 16.
    std::string flags(80, '\0');
    flags[15 * 4] = 1;  // group 16, 画面切り替え: 32828
    test::WriteBytes(File("secuflag.ini"), flags);
    // The frame is rebuilt after the file is written. With it the camera command is greyed, and F3
    // leaves the data list in place.
    frame_.reset();
    frame_ = std::make_unique<CMainFrame>();
    frame_->show();
    SetViewMode(kViewDataList);
    frame_->RefreshCommands();
    EXPECT_FALSE(frame_->actions()->Action(kCmdCameraDisplay)->isEnabled());
    Key(Qt::Key_F3);
    EXPECT_EQ(DisplayState.viewMode, kViewDataList);
    // Once the lock is unlocked and the commands are refreshed, the same key switches to the
    // camera display.
    AccessLock.unlocked = 1;
    frame_->RefreshCommands();
    Key(Qt::Key_F3);
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
}

// The menu and toolbar state over the shared state: each row sets the
// state and lists commands that must be enabled (+) or greyed (-).
TEST_F(FrameTest, MenusAndToolbarsFollowTheEnableRules) {
    // A row names its state, sets it up, and lists the ids expected enabled and greyed. Ids not
    // listed are not checked.
    struct Row {
        const char* state;
        std::function<void()> set;
        std::vector<int32_t> enabled, greyed;
    } rows[] = {
        {"idle",
         [] {},
         {kCmdConnect, kCmdCameraDisplay, kCmdKpSet, kCmdSelectDataFile, kCmdPlaybackStart,
          kCmdAbout, kCmdDataDisplay},
         {kCmdDisconnect, kCmdRecordStart, kCmdRecordStop, kCmdKpCorrection}},
        {"connected and ready",
         [] {
             LinkState.LinkConnected = 1;
             LinkState.LinkReady = 1;
         },
         {kCmdDisconnect, kCmdRecordStart},
         {kCmdConnect, kCmdPlaybackStart, kCmdRecordStop}},
        {"recording",
         [] {
             LinkState.LinkConnected = 1;
             RecordingState.recording = 1;
         },
         {kCmdRecordStop},
         {kCmdRecordStart, kCmdDirectionToggle}},
        {"playing",
         [] { VideoState.playing = 1; },
         {kCmdPlaybackEnd, kCmdVideoPlay, kCmdVideoPause},
         {kCmdConnect, kCmdKpSet, kCmdSelectDataFile, kCmdDataDisplay, kCmdPreviousPage,
          kCmdVideoStepForward, kCmdVideoStepBack}},
        {"playing, paused",
         [] {
             VideoState.playing = 1;
             VideoState.controlCode = kVideoPause;
         },
         {kCmdVideoStepForward, kCmdVideoStepBack},
         {}},
        {"file loaded", [] { ReviewState.selectedDataFile = "/x/a.DAT"; }, {kCmdKpCorrection}, {}},
        {"connect group locked",
         [] { AccessLock.lockFlags[4] = 1; },
         {kCmdCameraDisplay},
         {kCmdConnect, kCmdDisconnect}},
        {"connect group locked, unlocked",
         [] {
             AccessLock.lockFlags[4] = 1;
             AccessLock.unlocked = 1;
         },
         {kCmdConnect},
         {}},
    };
    // Where the user meets the command: toolbar or key, else the menu, else
    // the file bar; every place must agree.
    auto shownEnabled = [&](int32_t id) {
        std::vector<bool> states;
        if (QAction* a = frame_->actions()->Action(id)) states.push_back(a->isEnabled());
        if (QAction* a = frame_->actions()->MenuEntry(id)) states.push_back(a->isEnabled());
        if (QPushButton* b = frame_->fileBar()->button(id)) states.push_back(b->isEnabled());
        // A command must appear in at least one place. All the places where it appears must agree,
        // and the first one gives the answer.
        EXPECT_FALSE(states.empty()) << id;
        for (bool s : states) EXPECT_EQ(s, states.front()) << id;
        return !states.empty() && states.front();
    };
    for (const Row& row : rows) {
        // Each row starts from reset shared state, so only that row's setting applies.
        ResetSharedState();
        row.set();
        frame_->RefreshCommands();
        for (int32_t id : row.enabled) EXPECT_TRUE(shownEnabled(id)) << row.state << ": " << id;
        for (int32_t id : row.greyed) EXPECT_FALSE(shownEnabled(id)) << row.state << ": " << id;
    }
    // The reset after the last row leaves a clean state for the tests that follow.
    ResetSharedState();
}

TEST_F(FrameTest, AlwaysGreyedToolbarButtons) {
    // These commands stay greyed even in the start state, with no refresh needed.
    for (int32_t id : {kCmdMonitorDisplay, kCmdVisibilityOffset, kCmdKpFileSelect, kCmdKpFileList,
                       kCmdKpFileGraph}) {
        EXPECT_FALSE(frame_->actions()->Action(id)->isEnabled()) << id;
    }
}

// The second tick reads each new second just after the wall clock turns,
// whatever phase the machine gives the timers: the moments the cycle's
// clock changes lie a few milliseconds past a wall-clock second, and the
// seconds follow one another.
TEST_F(FrameTest, TheSecondTickComesJustAfterEachWallClockSecond) {
#if defined(__SANITIZE_THREAD__)
    // The check is skipped under ThreadSanitizer, since a slow cycle step would show up as a late
    // or skipped second.
    GTEST_SKIP() << "a cycle step under ThreadSanitizer can take longer than the second it reads";
#endif
    using namespace std::chrono;
    ClockTime last = PcClock.Now();
    std::vector<long> lateMs;
    std::vector<std::time_t> stamps;
    // A step is judged only when this process kept running through it: on a
    // loaded machine the whole process can be held off the processor for a
    // second, and then no timer of any program could read that second.
    std::vector<bool> stalledBefore;
    bool stalled = false;
    bool anyStall = false;
    std::size_t judged = 0;  // steps between two ticks without a stall
    auto previous = steady_clock::now();
    // The loop ends after three judged steps or 12 s, whichever comes first.
    const auto end = previous + seconds(12);
    while (judged < 3 && steady_clock::now() < end) {
        // Events are processed for at most 1 ms per poll, so a tick is seen within a few
        // milliseconds.
        QApplication::processEvents(QEventLoop::AllEvents, 1);
        const auto polled = steady_clock::now();
        // A gap of more than 300 ms between polls marks the next step as stalled.
        if (polled - previous > milliseconds(300)) stalled = anyStall = true;
        previous = polled;
        const ClockTime now = PcClock.Now();
        // Comparing second and minute is enough, because readings a second apart always differ in
        // their second.
        if (now.second == last.second && now.minute == last.minute) continue;
        const auto wall = system_clock::now().time_since_epoch();
        // The remainder is the number of milliseconds past the wall-clock second. A change seen at
        // 5.012 s gives 12.
        lateMs.push_back(duration_cast<milliseconds>(wall % seconds(1)).count());
        stamps.push_back(ClockSeconds(now));
        stalledBefore.push_back(stalled);
        // The first change only starts the count, since the time before it began with the test and
        // not with a tick.
        if (stamps.size() > 1 && !stalled) ++judged;
        stalled = false;
        last = now;
    }
    ASSERT_GE(stamps.size(), 2u) << "the second tick does not run";
    // The test is skipped only when stalls, not a slow tick, kept it from three judged steps.
    if (judged < 3 && anyStall) GTEST_SKIP() << "the machine held this test off too often";
    ASSERT_GE(judged, 3u);
    for (std::size_t i = 0; i < lateMs.size(); ++i) {
        if (stalledBefore[i]) continue;
        // A tick must be no earlier than the frame's margin, less 1 ms of tolerance.
        EXPECT_GE(lateMs[i], CMainFrame::kSecondTickMarginMs - 1);
        EXPECT_LT(lateMs[i], 250);  // room for a loaded machine's late timer
    }
    for (std::size_t i = 1; i < stamps.size(); ++i) {
        if (!stalledBefore[i]) {
            // Unstalled consecutive ticks must read consecutive seconds, with none skipped and
            // none repeated.
            EXPECT_EQ(stamps[i] - stamps[i - 1], 1)
                << "tick " << i << ", " << lateMs[i] << " ms late";
        }
    }
}

TEST_F(FrameTest, TheCycleFillsTheLiveBarAndTheFileBar) {
    {
        std::lock_guard lock(LiveData.mutex);
        // The texts are written under LiveData.mutex, and the tick copies them verbatim, leading
        // spaces included.
        std::strcpy(LiveData.timeText.data(), "2026/12/12 10:00:00");
        std::strcpy(LiveData.kpText.data(), " 12.345");
        std::strcpy(LiveData.positionText.data(), "N35.12345 E139.12345");
        std::strcpy(LiveData.speedText.data(), "  40.0");
        std::strcpy(LiveData.headingText.data(), " 123.4");
    }
    DisplayState.liveBarDirty = 1;
    frame_->Tick(100);
    EXPECT_EQ(frame_->liveBar()->time()->text(), QStringLiteral("2026/12/12 10:00:00"));
    EXPECT_EQ(frame_->liveBar()->kp()->text(), QStringLiteral(" 12.345"));
    EXPECT_EQ(frame_->liveBar()->position()->text(), QStringLiteral("N35.12345 E139.12345"));
    EXPECT_EQ(frame_->liveBar()->speed()->text(), QStringLiteral("  40.0"));
    EXPECT_EQ(frame_->liveBar()->heading()->text(), QStringLiteral(" 123.4"));

    ReviewState.selectedDataFile = folder_.File("20261212100000.DAT");
    DisplayState.fileBarDirty = 1;
    // With the file bar marked dirty, the tick shows the selected file's base name without its
    // folder.
    frame_->Tick(1);
    EXPECT_EQ(frame_->fileBar()->fileName()->text(), QStringLiteral("20261212100000.DAT"));
}

TEST_F(FrameTest, ThePlaybackModeSwitchesToToolbar130WithTheSlider) {
    SetViewMode(kViewVideoPlayback);
    DisplayState.toolbarDirty = 1;
    frame_->Tick(1);
    // Playback switches to set 130 and shows the slider.
    EXPECT_EQ(frame_->toolbarSet(), 130);
    EXPECT_TRUE(frame_->sliderBar()->slider()->isVisible());
    QList<int> ids;
    // Each action's data holds its command id. Separators are left out of the count of 19, which
    // ends with step forward.
    for (QAction* a : frame_->toolbar()->actions())
        if (!a->isSeparator()) ids.append(a->data().toInt());
    EXPECT_EQ(ids.size(), 19);
    EXPECT_EQ(ids.back(), kCmdVideoStepForward);

    // Back in camera mode the toolbar returns to set 128 and the slider is hidden again.
    SetViewMode(kViewLiveCamera);
    DisplayState.toolbarDirty = 1;
    frame_->Tick(1);
    EXPECT_EQ(frame_->toolbarSet(), 128);
    EXPECT_FALSE(frame_->sliderBar()->slider()->isVisible());
}

TEST_F(FrameTest, TheDirectionButtonFlipsItsTextAndIsGreyedWhileRecording) {
    QPushButton* button = frame_->fileBar()->button(kCmdDirectionToggle);
    EXPECT_EQ(button->text(), QStringLiteral("起点　→　終点"));
    // A click flips the direction to 1 and the arrow in the text.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(KpState.kpDirection, 1);
    EXPECT_EQ(button->text(), QStringLiteral("起点　←　終点"));
    RecordingState.recording = 1;
    // The refresh while recording greys the button. Qt delivers no click to a disabled button, so
    // the direction stays 1.
    frame_->RefreshCommands();
    EXPECT_FALSE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(KpState.kpDirection, 1);
    // The recording flag is shared state, so it is reset for the tests that follow.
    RecordingState.recording = 0;
}

}  // namespace
}  // namespace tav::qt
