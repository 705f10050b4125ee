// The steps of the frame's one-second and half-second timers.

#include "shell/frame_cycle.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstring>

#include "comm/connection.h"
#include "comm/port_map.h"
#include "comm/serial_port.h"
#include "shell/commands.h"
#include "sim/pty.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav {
namespace {

// The frame's windows, recording what the cycle told them.
struct RecordedFrame : FrameWindows {
    // Each vector keeps the arguments of one window call in call order.
    std::vector<int> sliderPositions;
    std::vector<LiveBarTexts> liveBars;
    std::vector<std::string> sliderTimes;
    std::vector<FrameLayout> layouts;
    std::vector<std::string> fileNames;
    std::vector<std::pair<int, bool>> toolbars;

    void SetSliderPosition(int percent) override { sliderPositions.push_back(percent); }
    void SetLiveBar(const LiveBarTexts& texts) override { liveBars.push_back(texts); }
    void SetSliderTime(const std::string& time) override { sliderTimes.push_back(time); }
    void ApplyLayout(const FrameLayout& layout) override { layouts.push_back(layout); }
    void SetFileName(const std::string& name) override { fileNames.push_back(name); }
    void ShowToolbarSet(int toolbar, bool slider) override {
        toolbars.emplace_back(toolbar, slider);
    }
    // The sum of every recorded call; zero means the tick touched no window.
    std::size_t Calls() const {
        return sliderPositions.size() + liveBars.size() + sliderTimes.size() + layouts.size() +
               fileNames.size() + toolbars.size();
    }
};

// Writes the three live texts while holding LiveData.mutex. Callers pass short literals.
void SetLiveTexts(const char* time, const char* kp, const char* speed) {
    std::lock_guard lock(LiveData.mutex);
    std::strcpy(LiveData.timeText.data(), time);
    std::strcpy(LiveData.kpText.data(), kp);
    std::strcpy(LiveData.speedText.data(), speed);
}

class FrameCycleTest : public test::ProgramFolderTest {
  protected:
    RecordedFrame frame_;
};

// The clock year stays 0 after the half-second tick, showing that tick does not read the clock.
// The second tick reads it but, with no dirty flag set, calls no window.
TEST_F(FrameCycleTest, AQuietSecondOnlyReadsTheClock) {
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_EQ(PcClock.Now().year, 0) << "the half-second tick leaves the clock alone";
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(frame_.Calls(), 0u);
    EXPECT_GE(PcClock.Now().year, 2024);
}

// The half tick shows the live bar only once liveBarDirty is set, then clears that flag. It leaves
// layoutDirty set, since layouts are applied on the second tick.
TEST_F(FrameCycleTest, TheLiveBarShowsTheRecordOnceItIsDirty) {
    SetViewMode(kViewLiveCamera);
    SetLiveTexts("2026/12/12 10:00:00", "  12.345", "  40.0");
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_TRUE(frame_.liveBars.empty()) << "not dirty: nothing shown";
    DisplayState.liveBarDirty = 1;
    DisplayState.layoutDirty = 1;
    RunCycleTick(kCycleTimerHalf, frame_);
    ASSERT_EQ(frame_.liveBars.size(), 1u);
    EXPECT_EQ(frame_.liveBars[0].time, "2026/12/12 10:00:00");
    EXPECT_EQ(frame_.liveBars[0].kp, "  12.345");
    EXPECT_EQ(frame_.liveBars[0].speed, "  40.0");
    EXPECT_EQ(DisplayState.liveBarDirty, 0);
    EXPECT_TRUE(frame_.layouts.empty()) << "the half-second tick stops after the live bar";
    EXPECT_EQ(DisplayState.layoutDirty, 1);
}

// In the data list view, a dirty live bar yields only the slider bar time, taken from the live
// time text.
TEST_F(FrameCycleTest, OutsideTheCameraModesOnlyTheSliderBarTimeIsSet) {
    SetViewMode(kViewDataList);
    SetLiveTexts("2026/12/12 10:00:01", "1", "2");
    DisplayState.liveBarDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_TRUE(frame_.liveBars.empty());
    EXPECT_EQ(frame_.sliderTimes, std::vector<std::string>{"2026/12/12 10:00:01"});
}

// While playing, the tick passes playbackPercent to the slider. After the pause code nothing is
// sent, so only one 42 is recorded.
TEST_F(FrameCycleTest, TheSliderFollowsPlaybackUnlessPaused) {
    SetViewMode(kViewVideoPlayback);
    VideoState.playing = 1;
    VideoState.playbackPercent = 42;
    VideoState.controlCode = kVideoPlay;
    DisplayState.liveBarDirty = 1;
    RunCycleTick(kCycleTimerHalf, frame_);
    VideoState.controlCode = kVideoPause;
    DisplayState.liveBarDirty = 1;
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_EQ(frame_.sliderPositions, std::vector<int>{42});
}

// With no file selected, the file bar gets 16 spaces. With a path, it gets only the final
// component.
TEST_F(FrameCycleTest, TheFileBarShowsTheSelectedFileWithoutItsFolder) {
    DisplayState.fileBarDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    ReviewState.selectedDataFile = "/data/drive/20101215142507.DAT";
    DisplayState.fileBarDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(frame_.fileNames,
              (std::vector<std::string>{std::string(16, ' '), "20101215142507.DAT"}));
    // The flag is cleared after each shown name.
    EXPECT_EQ(DisplayState.fileBarDirty, 0);
}

TEST_F(FrameCycleTest, TheToolbarSetFollowsTheDisplayMode) {
    SetViewMode(kViewVideoPlayback);
    DisplayState.toolbarDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    SetViewMode(kViewLiveCamera);
    DisplayState.toolbarDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    // The first pair comes from video playback, with the slider shown, and the second from live
    // camera, without it.
    EXPECT_EQ(frame_.toolbars, (std::vector<std::pair<int, bool>>{{130, true}, {128, false}}));
}

// A graph layout is 718 high and also raises viewRedrawRequest so the graph is drawn again.
TEST_F(FrameCycleTest, ADirtyLayoutIsAppliedOnTheSecondTick) {
    SetViewMode(kViewGraph);
    DisplayState.layoutDirty = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    ASSERT_EQ(frame_.layouts.size(), 1u);
    EXPECT_EQ(frame_.layouts[0].window.height, 718);
    EXPECT_EQ(DisplayState.viewRedrawRequest, 1) << "a graph is drawn again after the layout";
}

// A list refresh asked for (a file loaded, a KP correction redisplayed) runs
// the data display again on the next second while the list is shown.
TEST_F(FrameCycleTest, AListRefreshRunsTheDataDisplayAgain) {
    // Outside the list view the request is still consumed, but no data display runs and no box
    // appears.
    SetViewMode(kViewLiveCamera);
    DisplayState.listRefreshRequest = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(DisplayState.listRefreshRequest, 0);
    EXPECT_TRUE(ui_.boxes.empty()) << "no list shown: nothing to refresh";

    SetViewMode(kViewDataList);
    DisplayState.listRefreshRequest = 1;
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_EQ(DisplayState.listRefreshRequest, 1) << "only the second tick refreshes";
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(DisplayState.listRefreshRequest, 0);
    // Without a loaded file the data display says so.
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kNoDataLoadedText);

    // With records loaded, the display shows no new box (the count stays at 1) and lays the list
    // out again with its list bar.
    ReviewState.recordCount = 10;
    DisplayState.listRefreshRequest = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(ui_.boxes.size(), 1u);
    ASSERT_EQ(frame_.layouts.size(), 1u) << "the list is laid out again in the same tick";
    EXPECT_TRUE(frame_.layouts[0].listBar);
}

// With the GGA test output on, every second sends the test sentence with
// the clock's time on the GPS port.
TEST_F(FrameCycleTest, TheTestOutputSendsAGgaSentenceEverySecond) {
    sim::PtyPair pty;
    ASSERT_TRUE(pty.ok());
    // The port map names the pty's device path as COM2, so OpenPort(2) opens the pty. Whatever is
    // sent on port 2 can then be read from the instrument end.
    test::WriteBytes(File(kPortMapName), "COM2=" + pty.devicePath() + "\r\n");
    SetPendingBaudRate(9600);
    SetPendingFlowControl(0);
    ASSERT_EQ(OpenPort(2), 1);
    LinkState.GpsPort.store(2);
    // Reads until a carriage return arrives or 300 ms pass with no data, so an empty result means
    // nothing was sent.
    auto received = [&] {
        std::string got;
        pollfd p{pty.instrumentFd(), POLLIN, 0};
        while (poll(&p, 1, 300) > 0) {
            char buf[256];
            const ssize_t n = read(pty.instrumentFd(), buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
            if (got.find('\r') != std::string::npos) break;
        }
        return got;
    };

    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(received(), "") << "test output off";

    LinkState.ggaTestOutput = 1;
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_EQ(received(), "") << "not on the half-second tick";
    RunCycleTick(kCycleTimerSecond, frame_);
    const std::string sentence = received();
    EXPECT_EQ(sentence.rfind("$GPGGA,", 0), 0u) << sentence;
    const ClockTime now = PcClock.Now();
    char stamp[32];
    // The expected hhmmss stamp is built from the clock read just after the tick.
    std::snprintf(stamp, sizeof stamp, "%02d%02d%02d.", now.hour, now.minute, now.second);
    EXPECT_NE(sentence.find(stamp), std::string::npos) << sentence;
    // Turns the test output off, closes the port and clears the GPS port number so later tests
    // start without a GPS port.
    LinkState.ggaTestOutput = 0;
    ClosePort(2);
    LinkState.GpsPort.store(-1);
}

// A link that is ready and not taken gets its next poll from the cycle.
TEST_F(FrameCycleTest, AReadyLinkIsPolledOnTheSecondTick) {
    // LinkBusy makes the cycle skip the poll, leaving LinkReady at 1.
    LinkState.LinkReady = 1;
    LinkState.LinkBusy = 1;
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(LinkState.LinkReady, 1) << "a taken link is not polled";
    LinkState.LinkBusy = 0;
    RunCycleTick(kCycleTimerHalf, frame_);
    EXPECT_EQ(LinkState.LinkReady, 1) << "not on the half-second tick";
    // Once the link is free, the second tick starts a poll that clears LinkReady.
    RunCycleTick(kCycleTimerSecond, frame_);
    EXPECT_EQ(LinkState.LinkReady, 0) << "the poll has taken the ready link";
    // Waits for the poll thread before the test ends and shared state is reset.
    JoinPollThread();
}

}  // namespace
}  // namespace tav
