// The frame's geometry by display mode and its resize handling.

#include "shell/frame_layout.h"

#include <gtest/gtest.h>

#include "state/shared_state.h"

namespace tav {
namespace {

class FrameLayoutTest : public ::testing::Test {
  protected:
    // DisplayState and the view mode are globals, so each test starts from reset shared state.
    void SetUp() override { ResetSharedState(); }
};

TEST_F(FrameLayoutTest, EachDisplayModeHasItsPlacementAndBars) {
    // The remembered rect runs from 30,40 to 530,334, i.e. 500 by 294. Review modes place the
    // window at that corner with the 500 by 294 size passed in. Graph modes are fixed at 1028 by
    // 718 at the origin, and camera modes at 1028 by 768.
    const WindowRect remembered{30, 40, 530, 334};
    struct Case {
        int32_t mode;
        FrameRect window;
        bool sliderAndFile, live, list, redraw;
    } cases[] = {
        {kViewGraph, {0, 0, 1028, 718}, true, false, false, true},
        {kViewKpGraph, {0, 0, 1028, 718}, true, false, false, true},
        {kViewLiveCamera, {0, 0, 1028, 768}, true, true, false, false},
        {kViewVideoPlayback, {0, 0, 1028, 768}, true, true, false, false},
        {kViewStillPrint, {30, 40, 500, 294}, false, false, false, false},
        {kViewStillSave, {30, 40, 500, 294}, false, false, false, false},
        {kViewDataList, {30, 40, 500, 294}, true, false, true, false},
        {kViewMonitor, {30, 40, 500, 294}, true, false, false, false},
    };
    for (const Case& c : cases) {
        // The last argument is the printing flag, false here; the next test sets it.
        const FrameLayout layout = DecideLayout(c.mode, remembered, 500, 294, false);
        EXPECT_EQ(layout.window, c.window) << c.mode;
        EXPECT_EQ(layout.sliderAndFileBar, c.sliderAndFile) << c.mode;
        EXPECT_EQ(layout.liveBar, c.live) << c.mode;
        EXPECT_EQ(layout.listBar, c.list) << c.mode;
        EXPECT_EQ(layout.redrawView, c.redraw) << c.mode;
    }
}

TEST_F(FrameLayoutTest, PrintingHidesTheListBar) {
    EXPECT_FALSE(DecideLayout(kViewDataList, {}, 400, 294, true).listBar);
}

TEST_F(FrameLayoutTest, TheLayoutStepClearsItsFlag) {
    DisplayState.layoutDirty = 1;
    SetViewMode(kViewLiveCamera);
    // LayoutFromDisplayState takes the mode from DisplayState and clears layoutDirty as it
    // decides.
    EXPECT_EQ(LayoutFromDisplayState().window.height, 768);
    EXPECT_EQ(DisplayState.layoutDirty, 0);
}

// A width under 400 is raised to 400 and flagged as clamped. The height always becomes
// ReviewHeightFor(width): 294 for 400 and 400 for 612. A window already at that size gets
// kDefault. The remembered windowRect keeps the reported width, such as 10+300, even when clamped.
TEST_F(FrameLayoutTest, AReviewWindowKeepsItsProportionAndMinimumWidth) {
    using Action = ResizeDecision::Action;
    struct Case {
        FrameRect current;
        Action action;
        FrameRect target;
        bool clamped;
    } cases[] = {
        {{10, 20, 300, 500}, Action::kMove, {10, 20, 400, 294}, true},
        {{10, 20, 300, 294}, Action::kMove, {10, 20, 400, 294}, true},
        {{10, 20, 612, 500}, Action::kMove, {10, 20, 612, 400}, false},
        {{10, 20, 612, 400}, Action::kDefault, {}, false},
    };
    for (const Case& c : cases) {
        ResetSharedState();
        SetViewMode(kViewStillSave);
        const ResizeDecision d = HandleResize(kViewStillSave, false, c.current);
        EXPECT_EQ(d.action, c.action) << c.current.width << "x" << c.current.height;
        if (c.action == Action::kMove) {
            EXPECT_EQ(d.target, c.target);
        }
        EXPECT_EQ(d.widthClamped, c.clamped);
        EXPECT_EQ(DisplayState.reviewHeight, ReviewHeightFor(DisplayState.reviewWidth));
        EXPECT_EQ(DisplayState.windowRect.left, 10);
        EXPECT_EQ(DisplayState.windowRect.right, 10 + c.current.width);
    }
}

// The list is forced to 1028 by 608 at the current corner, and reviewWidth stays 0.
TEST_F(FrameLayoutTest, TheDataListSnapsBackToItsFixedSize) {
    const ResizeDecision d = HandleResize(kViewDataList, false, {5, 6, 700, 300});
    EXPECT_EQ(d.action, ResizeDecision::Action::kMove);
    EXPECT_EQ(d.target, (FrameRect{5, 6, 1028, 608}));
    EXPECT_EQ(DisplayState.reviewWidth, 0) << "the review size is not touched by the list";
}

// Fixed-size modes, and any minimised window, return kNothing and remember neither the rect nor a
// review width.
TEST_F(FrameLayoutTest, FixedModesAndMinimisedWindowsIgnoreResizes) {
    for (int32_t mode : {kViewLiveCamera, kViewVideoPlayback, kViewGraph, kViewKpGraph}) {
        EXPECT_EQ(HandleResize(mode, false, {1, 2, 300, 300}).action,
                  ResizeDecision::Action::kNothing);
    }
    EXPECT_EQ(HandleResize(kViewDataList, true, {1, 2, 300, 300}).action,
              ResizeDecision::Action::kNothing);
    EXPECT_EQ(DisplayState.windowRect.right, 0) << "nothing remembered";
    EXPECT_EQ(DisplayState.reviewWidth, 0);
}

}  // namespace
}  // namespace tav
