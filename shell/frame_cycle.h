#pragma once

#include <string>

#include "shell/frame_layout.h"

// The frame's heartbeat: the steps that timer 1 (every second) and timer 100
// (every half second) run on the user-interface thread. The steps read the
// shared records and their dirty flags and tell the frame's windows what to
// show through FrameWindows, which the window layer implements.

namespace tav {

inline constexpr int kCycleTimerSecond = 1;
inline constexpr int kCycleTimerHalf = 100;

// The toolbar sets.
inline constexpr int kToolbarNormal = 128;
inline constexpr int kToolbarPlayback = 130;

struct LiveBarTexts {
    std::string time, kp, position, speed, heading;
};

class FrameWindows {
  public:
    virtual ~FrameWindows() = default;
    virtual void SetSliderPosition(int percent) = 0;
    virtual void SetLiveBar(const LiveBarTexts& texts) = 0;
    virtual void SetSliderTime(const std::string& time) = 0;
    virtual void ApplyLayout(const FrameLayout& layout) = 0;
    virtual void SetFileName(const std::string& name) = 0;
    // Toolbar 128 or 130; the slider is shown with the playback set.
    virtual void ShowToolbarSet(int toolbar, bool slider) = 0;
};

// One tick of timer `timerId` (kCycleTimerSecond or kCycleTimerHalf).
void RunCycleTick(int timerId, FrameWindows& frame);

// The layout step on its own (display commands call it at once): clears
// layoutDirty, applies the layout and shows the video window exactly with
// the live bar.
void LayOut(FrameWindows& frame);

// The toolbar step: the set that `viewMode` needs.
void SwitchToolbar(FrameWindows& frame);

// The file bar's name text: file name and extension of the selected data
// file, or 16 spaces when none is selected.
std::string FileBarName(const std::string& selectedDataFile);

// The live-bar texts of the current record.
LiveBarTexts CurrentLiveBarTexts();

}  // namespace tav
