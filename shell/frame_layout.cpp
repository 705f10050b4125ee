/*
 * Turns the display mode and the remembered review size into a frame layout, and folds the user's
 * moves and resizes back into DisplayState. HandleResize and RememberReviewSize keep reviewHeight
 * derived from reviewWidth through ReviewHeightFor. DecideLayout then uses that size for the
 * review modes.
 */
#include "shell/frame_layout.h"

#include <algorithm>

namespace tav {
namespace {

void Remember(const FrameRect& r) {
    // Stored as edges: {10, 20, 400, 294} becomes left 10, top 20, right 410, bottom 314.
    DisplayState.windowRect = {r.x, r.y, r.x + r.width, r.y + r.height};
}

}  // namespace

// Uses integer division: 400 gives 194 + 100 = 294, and 401 gives the same.
int32_t ReviewHeightFor(int32_t width) { return (width - 12) / 2 + 100; }

void RememberReviewSize(int32_t width) {
    DisplayState.reviewWidth = std::max(width, kMinimumReviewWidth);
    DisplayState.reviewHeight = ReviewHeightFor(DisplayState.reviewWidth);
}

FrameLayout DecideLayout(int32_t viewMode, const WindowRect& windowRect, int32_t reviewWidth,
                         int32_t reviewHeight, bool printing) {
    FrameLayout layout;
    layout.listBar = !printing && viewMode == kViewDataList;
    const FrameRect review{windowRect.left, windowRect.top, reviewWidth, reviewHeight};
    switch (viewMode) {
        case kViewGraph:
        case kViewKpGraph:
            // Graph and camera modes use a fixed size at the origin; the other modes keep the
            // remembered position and review size.
            layout.window = {0, 0, kFrameWidth, kGraphFrameHeight};
            layout.redrawView = true;
            break;
        case kViewLiveCamera:
        case kViewVideoPlayback:
            layout.window = {0, 0, kFrameWidth, kCameraFrameHeight};
            layout.liveBar = true;
            break;
        case kViewStillPrint:
        case kViewStillSave:
            layout.window = review;
            layout.sliderAndFileBar = false;
            break;
        default:
            layout.window = review;
            break;
    }
    return layout;
}

FrameLayout LayoutFromDisplayState() {
    DisplayState.layoutDirty = 0;
    return DecideLayout(DisplayState.viewMode, DisplayState.windowRect, DisplayState.reviewWidth,
                        DisplayState.reviewHeight, DisplayState.printing == 1);
}

ResizeDecision HandleResize(int32_t viewMode, bool minimized, const FrameRect& current) {
    ResizeDecision decision;
    if (minimized) return decision;
    switch (viewMode) {
        case kViewLiveCamera:
        case kViewVideoPlayback:
        case kViewKpGraph:
        case kViewGraph:
            // Fixed-size modes remember nothing, so their size never becomes the review size.
            return decision;
        default:
            break;
    }
    Remember(current);
    if (viewMode == kViewDataList) {
        decision.action = ResizeDecision::Action::kMove;
        // The list is put back to its fixed size at the position the user moved it to.
        decision.target = {current.x, current.y, kFrameWidth, kFrameHeight};
        return decision;
    }
    const int32_t width = std::max(current.width, kMinimumReviewWidth);
    decision.widthClamped = width != current.width;
    DisplayState.reviewWidth = width;
    DisplayState.reviewHeight = ReviewHeightFor(width);
    // A window narrower than the minimum is widened even when its height
    // happens to match already, so the review window is never under 400.
    if (current.height != DisplayState.reviewHeight || decision.widthClamped) {
        // For example, 350 × 300 becomes 400 × 294 and is marked clamped. 600 × 394 already fits,
        // since (600 − 12) / 2 + 100 = 394, and gets the default handling.
        decision.action = ResizeDecision::Action::kMove;
        decision.target = {current.x, current.y, width, DisplayState.reviewHeight};
    } else {
        decision.action = ResizeDecision::Action::kDefault;
        decision.widthClamped = false;
    }
    return decision;
}

void HandleMove(const FrameRect& current) { Remember(current); }

}  // namespace tav
