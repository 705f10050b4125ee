#pragma once

#include <cstdint>

#include "state/display_state.h"

// The frame's geometry by display mode, and what a resize or a move of the
// window does to it. The frame applies these decisions; it decides nothing.

namespace tav {

inline constexpr int kFrameWidth = 1028;
inline constexpr int kFrameHeight = 608;        // start size and data list
inline constexpr int kGraphFrameHeight = 718;   // time and KP graphs
inline constexpr int kCameraFrameHeight = 768;  // live camera and playback
inline constexpr int kMinimumReviewWidth = 400;

struct FrameRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FrameRect&) const = default;
};

struct FrameLayout {
    FrameRect window;
    bool sliderAndFileBar = true;  // slider bar and file bar shown
    bool liveBar = false;
    bool listBar = false;
    bool redrawView = false;  // raise viewRedrawRequest
};

// The layout of `viewMode`; `printing` hides the list bar.
FrameLayout DecideLayout(int32_t viewMode, const WindowRect& windowRect, int32_t reviewWidth,
                         int32_t reviewHeight, bool printing);

// The frame's layout step: clears layoutDirty and decides from DisplayState.
FrameLayout LayoutFromDisplayState();

// A resize of the window to `current` (its new rectangle).
struct ResizeDecision {
    enum class Action {
        kNothing,  // fixed-size mode or minimised: no handling at all
        kDefault,  // the framework's own size handling
        kMove,     // move/resize to `target` (then the framework's handling for the list)
    };
    Action action = Action::kNothing;
    FrameRect target;
    bool widthClamped = false;  // re-dock the live bar beside the toolbar
};

// Decides and remembers: updates windowRect, reviewWidth and reviewHeight as
// the frame's size handling does.
ResizeDecision HandleResize(int32_t viewMode, bool minimized, const FrameRect& current);

// A move: remember the rectangle.
void HandleMove(const FrameRect& current);

// Review window height for a width: (width − 12) / 2 + 100.
int32_t ReviewHeightFor(int32_t width);

// The review size of a frame created `width` wide, known before any resize
// in a review display: the graphs and the overview map onto it.
void RememberReviewSize(int32_t width);

}  // namespace tav
