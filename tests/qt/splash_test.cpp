/*
 * Tests the splash window shown over a frame. It checks that a single centred, frameless instance
 * appears, and that a key press or mouse press hides and destroys it while still reaching the
 * widget underneath. It also checks that its timer hides it, that it never appears while disabled,
 * and how its drawn picture looks. The fixture builds a frame holding a line edit as the input
 * target, clears DisplayState and enables the splash. TearDown hides and re-enables it, so neither
 * a leftover window nor the static enable flag carries into the next test.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include "shell/qt/CSplashWnd.h"
#include "state/display_state.h"

namespace tav::qt {
namespace {

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // DisplayState is shared, so clearing it here lets RepaintRequested see only flags set by
        // this test's splash.
        DisplayState.Reset();
        frame_.resize(1028, 608);
        auto* layout = new QVBoxLayout(&frame_);
        target_ = new QLineEdit(&frame_);
        layout->addWidget(target_);
        frame_.show();
        // The enable flag outlives each test; DisabledSplashIsNotShown turns it off, so every test
        // turns it back on.
        CSplashWnd::EnableSplashScreen(true);
    }
    void TearDown() override {
        CSplashWnd::HideSplashScreen();
        CSplashWnd::EnableSplashScreen(true);
        // Flushing deferred deletions destroys a splash hidden here before frame_, the window it
        // was shown over, goes away.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Hiding the splash sets all three flags to 1; while it is shown, the tests expect this to be
    // false.
    static bool RepaintRequested() {
        return DisplayState.viewRedrawRequest == 1 && DisplayState.fileBarDirty == 1 &&
               DisplayState.toolbarDirty == 1;
    }

    // True once the splash has been hidden and its window destroyed.
    static bool Destroyed(const QPointer<CSplashWnd>& splash) {
        // Posted deferred deletions are delivered first, so a window queued for deletion is
        // already gone when the QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return CSplashWnd::Current() == nullptr && splash.isNull();
    }

    QWidget frame_;
    QLineEdit* target_ = nullptr;
};

TEST_F(SplashTest, ShowsOneSplashCentredOverTheFrame) {
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&frame_));
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_TRUE(splash->windowFlags() & Qt::FramelessWindowHint);
    // The splash is centred on the frame's outer geometry, which includes its window frame, not
    // only on its client area.
    EXPECT_EQ(splash->geometry().center(), frame_.frameGeometry().center());
    // A second show while one is up succeeds without making a new window; Current() still returns
    // the first.
    EXPECT_TRUE(CSplashWnd::ShowSplashScreen(&frame_));
    EXPECT_EQ(CSplashWnd::Current(), splash);
    EXPECT_FALSE(RepaintRequested());
}

TEST_F(SplashTest, KeyPressHidesTheSplashAndStillReachesItsTarget) {
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&frame_));
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    QTest::keyClick(target_, Qt::Key_7);
    EXPECT_EQ(target_->text(), QStringLiteral("7"));
    EXPECT_TRUE(Destroyed(splash));
    EXPECT_TRUE(RepaintRequested());
    // Later keys go their way with no splash left to hide.
    QTest::keyClick(target_, Qt::Key_8);
    EXPECT_EQ(target_->text(), QStringLiteral("78"));
}

TEST_F(SplashTest, MouseButtonPressHidesTheSplashAndStillReachesItsTarget) {
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        DisplayState.Reset();
        target_->setText(QStringLiteral("abc"));
        target_->setCursorPosition(0);
        ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&frame_));
        QPointer<CSplashWnd> splash = CSplashWnd::Current();
        // The click lands 4 pixels from the right edge, so a left click moves the cursor past
        // "abc" to position 3.
        QTest::mouseClick(target_, button, Qt::NoModifier, QPoint(target_->width() - 4, 5));
        EXPECT_TRUE(Destroyed(splash)) << button;
        EXPECT_TRUE(RepaintRequested()) << button;
        if (button == Qt::LeftButton) {
            EXPECT_EQ(target_->cursorPosition(), 3);
        }
    }
}

TEST_F(SplashTest, HidesItselfAfterThreeSeconds) {
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(CSplashWnd::ShowSplashScreen(&frame_));
    QPointer<CSplashWnd> splash = CSplashWnd::Current();
    // At 2500 ms the splash is still up and no repaint has been asked for; the next wait allows
    // 2000 ms more for it to go.
    QTest::qWait(2500);
    EXPECT_EQ(CSplashWnd::Current(), splash.data());
    EXPECT_FALSE(RepaintRequested());
    EXPECT_TRUE(QTest::qWaitFor([&] { return Destroyed(splash); }, 2000));
    EXPECT_GE(clock.elapsed(), CSplashWnd::kShowMilliseconds);
    EXPECT_TRUE(RepaintRequested());
}

TEST_F(SplashTest, DisabledSplashIsNotShown) {
    CSplashWnd::EnableSplashScreen(false);
    EXPECT_FALSE(CSplashWnd::ShowSplashScreen(&frame_));
    EXPECT_EQ(CSplashWnd::Current(), nullptr);
}

TEST_F(SplashTest, PictureHasTheProgramsNameOverARoad) {
    QImage picture = CSplashWnd::DrawPicture().toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture is a fixed 420×260 whatever the frame size; pixel (300, 5) must be bluer than
    // red, and (120, 250) must have equal red and green.
    EXPECT_EQ(picture.size(), QSize(420, 260));
    // Sky at the top, road grey at the bottom centre.
    EXPECT_GT(picture.pixelColor(300, 5).blue(), picture.pixelColor(300, 5).red());
    QColor road = picture.pixelColor(120, 250);
    EXPECT_EQ(road.red(), road.green());
}

}  // namespace
}  // namespace tav::qt
