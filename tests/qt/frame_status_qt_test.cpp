// What a user meets on the frame beside the data: a click on the slider's
// track seeks, toolbar 130 shows every button at the frame's width, the
// recording marker, bar texts that are no longer true are blanked, the
// splash over the frame as placed, one error box at a time (also from
// workers) and Qt's standard dialogs in Japanese.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest/QTest>
#include <atomic>
#include <cstring>
#include <thread>

#include "shell/frame_link.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CSplashWnd.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/frame_bars.h"
#include "shell/qt/qt_ui_services.h"
#include "state/shared_state.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

// The fixture shows a fresh frame for each test, like the frame tests do, and starts from the
// program folder fixture.
class FrameStatusTest : public test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        frame_ = std::make_unique<CMainFrame>();
        frame_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    }
    void TearDown() override {
        // The splash is hidden first, since one test enables it and it sits over the frame.
        CSplashWnd::HideSplashScreen();
        frame_.reset();
        // Objects queued with deleteLater by the frame are deleted here, before the base fixture
        // tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }
    void Settle() {
        // Five rounds of event processing with 10 ms waits give the window system time to deliver
        // moves and resizes.
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
            QTest::qWait(10);
        }
    }
    void SetLive(const char* time, const char* kp) {
        // The live texts are written under LiveData.mutex. Each text with its terminator must fit
        // its array, since strcpy does no bounds check.
        std::lock_guard lock(LiveData.mutex);
        std::strcpy(LiveData.timeText.data(), time);
        std::strcpy(LiveData.kpText.data(), kp);
        std::strcpy(LiveData.positionText.data(), "N35.12345 E139.12345");
        std::strcpy(LiveData.speedText.data(), "  40.0");
        std::strcpy(LiveData.headingText.data(), " 123.4");
    }

    std::unique_ptr<CMainFrame> frame_;
};

TEST(SliderBar, AClickOnTheTrackSeeksWhereItLands) {
    CSliderBar bar;
    bar.resize(600, 40);
    bar.slider()->show();
    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSlider* slider = bar.slider();
    QSignalSpy seeks(&bar, &CSliderBar::SeekRequested);
    // Each click lands at the given fraction of the slider's width. The emitted value must lie
    // within 4 of the percentage, and the slider must end up at that value.
    for (int percent : {75, 20, 50}) {
        const QPoint at(slider->width() * percent / 100, slider->height() / 2);
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
        ASSERT_FALSE(seeks.isEmpty()) << percent;
        // takeLast reads the latest emission, and clear drops any others before the next click.
        const int sought = seeks.takeLast().at(0).toInt();
        EXPECT_NEAR(sought, percent, 4);
        EXPECT_EQ(slider->value(), sought);
        seeks.clear();
    }
    // A value set from code must not emit SeekRequested. A key press on the focused slider must
    // emit it once, with the slider's new value.
    slider->setValue(40);  // the cycle following the playback does not seek
    EXPECT_TRUE(seeks.isEmpty());
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_PageUp);
    ASSERT_EQ(seeks.size(), 1);
    EXPECT_EQ(seeks.at(0).at(0).toInt(), slider->value());
}

TEST_F(FrameStatusTest, EveryToolbarButtonIsVisibleAtTheFramesWidth) {
    // Playback comes twice so that the way back from the camera toolbar is checked too. Each round
    // marks the toolbar dirty, ticks, lays out and settles before measuring.
    for (int32_t mode : {kViewVideoPlayback, kViewLiveCamera, kViewVideoPlayback}) {
        SetViewMode(mode);
        DisplayState.toolbarDirty = 1;
        frame_->Tick(1);
        LayOutFrameNow();
        Settle();
        ASSERT_EQ(frame_->frameGeometry().width(), 1028);
        QToolBar* bar = frame_->toolbar();
        // QToolBar's overflow button carries this object name and is shown only when its actions
        // do not fit.
        auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(extension, nullptr);
        EXPECT_FALSE(extension->isVisible()) << "set " << frame_->toolbarSet() << ": no overflow";
        int buttons = 0;
        // Separators have no button to check. Every other action must have a visible widget lying
        // wholly inside the bar's rectangle.
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            QWidget* button = bar->widgetForAction(action);
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible())
                << "set " << frame_->toolbarSet() << ": " << action->data().toInt();
            EXPECT_TRUE(bar->rect().contains(button->geometry())) << action->data().toInt();
            ++buttons;
        }
        EXPECT_GT(buttons, 10);
        // The slider is visible in playback only.
        EXPECT_EQ(frame_->sliderBar()->slider()->isVisible(), mode == kViewVideoPlayback);
    }
}

TEST_F(FrameStatusTest, ARunningRecordingShowsItsMarkerWithTimeAndFile) {
    QLabel* mark = frame_->fileBar()->recordingMark();
    // Without a recording the marker stays hidden.
    frame_->Tick(100);
    EXPECT_FALSE(mark->isVisible());
    {
        // The data file name is set under namesMutex, the lock that guards the recording names.
        std::lock_guard lock(RecordingState.namesMutex);
        RecordingState.dataFileName = folder_.File("20261212100000.DAT");
    }
    LinkState.LinkConnected = 1;
    RecordingState.recording = 1;
    frame_->Tick(100);
    EXPECT_TRUE(mark->isVisible());
    // The marker shows the text, the elapsed time from zero and the file's base name without its
    // folder.
    EXPECT_EQ(mark->text(), QStringLiteral("記録中 00:00:00 20261212100000.DAT"));
    // Either way of painting red is accepted: a red window colour above 150 or the colour in the
    // style sheet.
    EXPECT_EQ(mark->palette().color(QPalette::Window).red() > 150 ||
                  mark->styleSheet().contains(QStringLiteral("#d00000")),
              true)
        << "red";
    RecordingState.recording = 0;
    frame_->Tick(100);
    EXPECT_FALSE(mark->isVisible());
    // The link flag is shared state, so it is reset here for the tests that follow.
    LinkState.LinkConnected = 0;
}

TEST_F(FrameStatusTest, WhatIsNoLongerTrueIsBlanked) {
    // Connected: the live bar and the slider's time box fill.
    LinkState.LinkConnected = 1;
    SetLive("2026/12/12 10:00:00", " 12.345");
    DisplayState.liveBarDirty = 1;
    frame_->Tick(100);
    ASSERT_EQ(frame_->liveBar()->kp()->text(), QStringLiteral(" 12.345"));
    // The slider bar's time box is checked in the data-list mode, after another live-bar repaint.
    SetViewMode(kViewDataList);
    DisplayState.liveBarDirty = 1;
    frame_->Tick(100);
    ASSERT_EQ(frame_->sliderBar()->timeLabel()->text(), QStringLiteral("2026/12/12 10:00:00"));

    // A file is loaded, then a recording begins: the loaded name goes.
    ReviewState.selectedDataFile = folder_.File("20261201090000.DAT");
    DisplayState.fileBarDirty = 1;
    frame_->Tick(1);
    ASSERT_EQ(frame_->fileBar()->fileName()->text(), QStringLiteral("20261201090000.DAT"));
    // Starting a recording blanks the loaded file's name on the next tick.
    RecordingState.recording = 1;
    frame_->Tick(100);
    EXPECT_EQ(frame_->fileBar()->fileName()->text().trimmed(), QString());
    DisplayState.fileBarDirty = 1;  // a repaint of the file bar keeps it blank
    frame_->Tick(1);
    EXPECT_EQ(frame_->fileBar()->fileName()->text().trimmed(), QString());

    // F4: the link goes; no live value and no still time stays.
    RecordingState.recording = 0;
    LinkState.LinkConnected = 0;
    // One tick after the link drops clears all six labels, and stopping the recording brings the
    // file name back.
    frame_->Tick(100);
    for (QLabel* label : {frame_->liveBar()->time(), frame_->liveBar()->kp(),
                          frame_->liveBar()->position(), frame_->liveBar()->speed(),
                          frame_->liveBar()->heading(), frame_->sliderBar()->timeLabel()}) {
        EXPECT_EQ(label->text(), QString()) << label->objectName().toStdString();
    }
    DisplayState.fileBarDirty = 1;
    frame_->Tick(1);
    EXPECT_EQ(frame_->fileBar()->fileName()->text(), QStringLiteral("20261201090000.DAT"))
        << "after the recording the loaded file is named again";
    // The selected file is shared state, so it is cleared for the tests that follow.
    ReviewState.selectedDataFile.clear();
}

TEST_F(FrameStatusTest, TheSplashIsCentredOverTheFrameAsPlacedAndSized) {
    // The frame is rebuilt with the splash enabled, since the splash comes up with a new frame.
    frame_.reset();
    CSplashWnd::EnableSplashScreen(true);
    frame_ = std::make_unique<CMainFrame>();
    frame_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame_.get()));
    Settle();
    CSplashWnd* splash = CSplashWnd::Current();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(frame_->frameGeometry().size(), QSize(1028, 768));
    EXPECT_EQ(splash->geometry().center(), frame_->frameGeometry().center());
    // The splash must follow a move of the frame and stay centred on it.
    frame_->move(40, 30);
    Settle();
    EXPECT_EQ(splash->geometry().center(), frame_->frameGeometry().center());
}

// Two failures raised on worker threads while nobody closes a box: one box
// is open, the other waits and opens once the first is closed; the
// workers are not held.
TEST(OneErrorBox, TwoWorkerErrorsAreShownOneAfterTheOther) {
    // A folder of its own, and the Qt message services installed with their earlier state reset,
    // keep earlier tests' boxes out of the count.
    test::TempFolder folder;
    QtUiServices ui;
    SetUiServices(&ui);
    ResetMessageServices();
    // Only visible top-level message boxes are counted.
    auto openBoxes = [] {
        int open = 0;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<QMessageBox*>(w) != nullptr && w->isVisible()) ++open;
        }
        return open;
    };
    std::atomic<int> returned{0};
    // Both workers are joined before any event is processed. They can only both return if
    // ShowError hands the box over without waiting for it to close.
    std::thread first([&] {
        ShowError("記録ファイル書き込みエラー");
        ++returned;
    });
    std::thread second([&] {
        ShowError("GPSポートが開けません");
        ++returned;
    });
    first.join();
    second.join();
    EXPECT_EQ(returned.load(), 2) << "the workers went on";

    // The user, on the user-interface thread: looks at each box for a
    // while (time for a second box to open, were it allowed), then presses OK.
    QStringList shown;
    int mostOpen = 0;
    int waitingBehindFirst = -1;
    int ticks = 0;
    QTimer user;
    // Every 10 ms the peak count of open boxes is noted. A modal box is answered only after 10
    // ticks, about 100 ms, which leaves time for a second box to appear.
    QObject::connect(&user, &QTimer::timeout, [&] {
        mostOpen = std::max(mostOpen, openBoxes());
        auto* open = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (open == nullptr || ++ticks < 10) return;
        ticks = 0;
        // While the first box is open, the other error must be queued, so boxesWaiting is 1.
        if (shown.isEmpty()) waitingBehindFirst = ui.boxesWaiting();
        shown.append(open->text());
        open->button(QMessageBox::Ok)->click();
    });
    user.start(10);
    // qWaitFor keeps the event loop running for up to 10 s while both boxes are shown and
    // answered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.size() == 2; }, 10000));
    EXPECT_EQ(waitingBehindFirst, 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openBoxes() == 0 && !ui.boxOpen(); }, 5000));
    EXPECT_EQ(mostOpen, 1);
    // The two workers may reach ShowError in either order, so the texts are compared sorted.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("GPSポートが開けません"),
                                  QStringLiteral("記録ファイル書き込みエラー")}));
    // The services object is local to the test, so it is uninstalled before it is destroyed.
    SetUiServices(nullptr);
}

TEST(QtTranslations, StandardButtonsSpeakJapanese) {
    // The failure message names the translation file the test needs.
    ASSERT_TRUE(CTavApp::LoadQtTranslations()) << "qtbase_ja from qt6-translations-l10n";
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Open |
                             QDialogButtonBox::Close);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Open)->text(), QStringLiteral("開く"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("閉じる"));
    // The other tests meet the untranslated texts again.
    for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
}  // namespace tav::qt
