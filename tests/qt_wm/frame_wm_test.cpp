// The frame under a real window manager (openbox on Xvfb, 1280 × 768): its
// sizes are those of the whole window with the title bar, so the live bar
// stays on a 768-line screen; the splash sits centred over the frame.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QtTest/QTest>
#include <cstdio>

#include "shell/frame_link.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSplashWnd.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

class FrameUnderWindowManager : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        frame_ = std::make_unique<CMainFrame>();
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
        // The window manager's frame is known once it has reparented the window.
        ASSERT_TRUE(QTest::qWaitFor([&] { return frame_->frameMargins().top > 0; }, 5000))
            << "no window manager frame";
        Settle();
    }
    void TearDown() override {
        CSplashWnd::HideSplashScreen();
        frame_.reset();
        ProgramFolderTest::TearDown();
    }
    void Settle() {
        for (int i = 0; i < 20; ++i) {
            QApplication::processEvents();
            QTest::qWait(20);
        }
    }
    std::unique_ptr<CMainFrame> frame_;
};

TEST_F(FrameUnderWindowManager, EachDisplayModesWholeWindowHasItsSize) {
    struct Case {
        int32_t mode;
        const char* name;
        QSize whole;
    } cases[] = {
        {kViewLiveCamera, "live camera", {1028, 768}}, {kViewGraph, "graph", {1028, 718}},
        {kViewDataList, "data list", {1028, 608}},     {kViewKpGraph, "KP graph", {1028, 718}},
        {kViewVideoPlayback, "playback", {1028, 768}},
    };
    const int screenBottom = frame_->screen()->geometry().bottom();
    for (const Case& c : cases) {
        SetViewMode(c.mode);
        LayOutFrameNow();
        Settle();
        const QRect whole = frame_->frameGeometry();
        const FrameMargins m = frame_->frameMargins();
        std::printf("%-12s whole %dx%d at (%d,%d), inside %dx%d, frame %d/%d/%d/%d\n", c.name,
                    whole.width(), whole.height(), whole.x(), whole.y(), frame_->width(),
                    frame_->height(), m.left, m.top, m.right, m.bottom);
        EXPECT_EQ(whole.size(), c.whole) << c.name;
        EXPECT_EQ(whole.topLeft(), QPoint(0, 0)) << c.name;
        EXPECT_LE(whole.bottom(), screenBottom) << c.name;
        if (frame_->liveBarHolder()->isVisible()) {
            const QRect live(frame_->liveBarHolder()->mapToGlobal(QPoint(0, 0)),
                             frame_->liveBarHolder()->size());
            EXPECT_LE(live.bottom(), screenBottom) << c.name << ": the live bar is on the screen";
        }
    }
}

TEST_F(FrameUnderWindowManager, TheSplashIsCentredOverTheWholeFrame) {
    frame_.reset();
    CSplashWnd::EnableSplashScreen(true);
    frame_ = std::make_unique<CMainFrame>();
    frame_->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame_->frameMargins().top > 0; }, 5000));
    Settle();
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    // The window manager's frame may come a moment after the frame is shown
    // (longer on a loaded machine); the splash follows it.
    const auto offset = [&] {
        return splash->frameGeometry().center() - frame_->frameGeometry().center();
    };
    (void)QTest::qWaitFor([&] { return offset().manhattanLength() <= 2; }, 3000);
    EXPECT_LE(offset().manhattanLength(), 2) << offset().x() << "," << offset().y();
}

}  // namespace
}  // namespace tav::qt
