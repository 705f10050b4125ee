/*
 * Runs the frame's timed steps. Every tick aligns the data to the video and refreshes the live
 * bar. Only the one-second tick goes on to pending list refreshes, layout, file bar, toolbar, the
 * PC clock, test output and polling. Each of those is driven by a dirty flag that is cleared
 * before FrameWindows is told what to show.
 */
#include "shell/frame_cycle.h"

#include "comm/connection.h"
#include "comm/position_unit.h"
#include "shell/commands.h"
#include "state/link_state.h"
#include "state/live_data.h"
#include "state/pc_clock.h"
#include "state/review_state.h"
#include "state/video_state.h"
#include "video/video_engine.h"

namespace tav {
namespace {

// Copies a NUL-terminated text field of the live snapshot.
std::string Text(const char* field) { return std::string(field); }

void RefreshLiveBar(FrameWindows& frame) {
    if (DisplayState.liveBarDirty == 0) return;
    DisplayState.liveBarDirty = 0;
    // While the video is paused, playback does not move the slider.
    if (VideoState.playing == 1 && VideoState.controlCode != kVideoPause) {
        frame.SetSliderPosition(VideoState.playbackPercent);
    }
    const int32_t mode = DisplayState.viewMode;
    if (mode == kViewLiveCamera || mode == kViewVideoPlayback) {
        frame.SetLiveBar(CurrentLiveBarTexts());
    } else {
        frame.SetSliderTime(CurrentLiveBarTexts().time);
    }
}

}  // namespace

LiveBarTexts CurrentLiveBarTexts() {
    const LiveValues live = LiveData.Snapshot();
    return {Text(live.timeText.data()), Text(live.kpText.data()), Text(live.positionText.data()),
            Text(live.speedText.data()), Text(live.headingText.data())};
}

std::string FileBarName(const std::string& selectedDataFile) {
    if (selectedDataFile.empty()) return std::string(16, ' ');
    const auto slash = selectedDataFile.find_last_of('/');
    // For example, "/data/A01.DAT" gives "A01.DAT"; a name without '/' is used whole.
    return slash == std::string::npos ? selectedDataFile : selectedDataFile.substr(slash + 1);
}

void LayOut(FrameWindows& frame) {
    const FrameLayout layout = LayoutFromDisplayState();
    // Graph layouts raise a view redraw, and the video window is shown exactly when the live bar
    // is.
    if (layout.redrawView) DisplayState.viewRedrawRequest = 1;
    frame.ApplyLayout(layout);
    ShowVideoWindow(layout.liveBar);
}

void SwitchToolbar(FrameWindows& frame) {
    DisplayState.toolbarDirty = 0;
    const bool playback = DisplayState.viewMode == kViewVideoPlayback;
    frame.ShowToolbarSet(playback ? kToolbarPlayback : kToolbarNormal, playback);
}

void RunCycleTick(int timerId, FrameWindows& frame) {
    SyncDataToVideo();
    RefreshLiveBar(frame);
    // Any timer id other than the half-second one runs the full step.
    if (timerId == kCycleTimerHalf) return;

    // A refresh asked for while a command waits is left for a later tick.
    if (DisplayState.listRefreshRequest != 0 && !CommandRunning()) {
        // The request is cleared even when the list is not on screen.
        DisplayState.listRefreshRequest = 0;
        if (DisplayState.viewMode == kViewDataList) RunCommand(kViewDataList);
    }
    if (DisplayState.layoutDirty != 0) LayOut(frame);
    if (DisplayState.fileBarDirty != 0) {
        DisplayState.fileBarDirty = 0;
        frame.SetFileName(FileBarName(ReviewState.selectedDataFile));
    }
    if (DisplayState.toolbarDirty != 0) SwitchToolbar(frame);
    PcClock.Set(ReadLocalTime());
    if (LinkState.ggaTestOutput == 1) SendTestSentence();
    StartPollIfReady();
}

}  // namespace tav
