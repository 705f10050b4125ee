/*
 * Exercises the progress dialog and the about dialog on real widgets. CProgressDlg is created over
 * an owner window, which it disables until it is destroyed, unless the owner was already disabled.
 * Position calls update a bar and a percent label. The cancel button and Escape only set a flag,
 * which CheckCancelButton reports once. PumpMessages is checked against a zero-delay timer, and
 * CAboutDlg is checked both with given values and with the values it gathers itself.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "shell/qt/CAboutDlg.h"
#include "shell/qt/CProgressDlg.h"

namespace tav::qt {
namespace {

TEST(CProgressDlg, ShowsThePercentAndDisablesItsOwnerWhileItExists) {
    QWidget frame;
    frame.show();
    // Created on the heap so the delete below can show the owner being enabled again while the
    // frame still exists.
    auto* dlg = new CProgressDlg;
    ASSERT_TRUE(dlg->Create(&frame));
    EXPECT_FALSE(frame.isEnabled());
    EXPECT_TRUE(dlg->isEnabled());
    EXPECT_TRUE(dlg->cancelButton()->isEnabled());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("処理中"));
    EXPECT_EQ(dlg->statusLabel()->text(), QStringLiteral("データファイルの読み取り中..."));
    // Before any position is set, the label has its own padded form, unlike the plain form SetPos
    // produces below.
    EXPECT_EQ(dlg->percentLabel()->text(), QStringLiteral(" 0 %"));

    dlg->SetRange(0, 200);
    struct Step {
        int pos;
        const char* percent;
    };
    // With the range 0 to 200, position 50 gives 25%. The last step checks that moving back to 0
    // also updates the label.
    for (const Step& s : {Step{50, "25%"}, Step{200, "100%"}, Step{0, "0%"}}) {
        dlg->SetPos(s.pos);
        EXPECT_EQ(dlg->bar()->value(), s.pos);
        EXPECT_EQ(dlg->percentLabel()->text(), QString::fromUtf8(s.percent));
    }
    dlg->SetStep(20);
    // StepIt and OffsetPos return the position before the move: StepIt goes from 0 to 20 and
    // returns 0, OffsetPos(40) goes from 20 to 60 and returns 20, and 60 of 200 reads 30%.
    EXPECT_EQ(dlg->StepIt(), 0);
    EXPECT_EQ(dlg->OffsetPos(40), 20);
    EXPECT_EQ(dlg->percentLabel()->text(), QStringLiteral("30%"));
    dlg->SetStatus(QStringLiteral("データ更新中..."));
    EXPECT_EQ(dlg->statusLabel()->text(), QStringLiteral("データ更新中..."));

    delete dlg;
    EXPECT_TRUE(frame.isEnabled());
}

TEST(CProgressDlg, CancelOnlyRaisesTheFlagThatCheckCancelReadsAndClears) {
    QWidget frame;
    frame.show();
    CProgressDlg dlg(QStringLiteral("ファイル変換"));
    dlg.Create(&frame);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ファイル変換"));
    EXPECT_FALSE(dlg.CheckCancelButton());
    // A click sets the flag without closing the dialog. The first check returns true and clears
    // it, and Escape sets it again instead of rejecting the dialog.
    QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CheckCancelButton());
    EXPECT_FALSE(dlg.CheckCancelButton());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CheckCancelButton());
}

TEST(CProgressDlg, OwnerDisabledBeforehandStaysDisabled) {
    QWidget frame;
    frame.show();
    frame.setEnabled(false);
    {
        CProgressDlg dlg;
        dlg.Create(&frame);
    }
    // Destroying the dialog must not enable an owner it found disabled.
    EXPECT_FALSE(frame.isEnabled());
}

TEST(CProgressDlg, PumpMessagesDeliversPendingEvents) {
    bool delivered = false;
    // A zero-delay timer only fires when queued events are processed, so delivered proves
    // PumpMessages processed them.
    QTimer::singleShot(0, [&] { delivered = true; });
    PumpMessages();
    EXPECT_TRUE(delivered);
}

TEST(CAboutDlg, ShowsTheFourValues) {
    AboutInfo info{"8123456 KB", "52000 KB (ﾄﾞﾗｲﾌﾞ /home)", "2026-12-01 08.30.00", kVersionLabel};
    CAboutDlg dlg(info, nullptr);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    EXPECT_EQ(dlg.memoryLabel()->text(), QStringLiteral("8123456 KB"));
    EXPECT_EQ(dlg.freeSpaceLabel()->text(), QStringLiteral("52000 KB (ﾄﾞﾗｲﾌﾞ /home)"));
    EXPECT_EQ(dlg.programTimeLabel()->text(), QStringLiteral("2026-12-01 08.30.00"));
    EXPECT_EQ(dlg.versionLabel()->text(), QString::fromUtf8(kVersionLabel));

    // Default construction fills the labels with live values, so only their form is checked.
    CAboutDlg live;
    EXPECT_TRUE(live.memoryLabel()->text().endsWith(QStringLiteral(" KB")));
    EXPECT_NE(live.programTimeLabel()->text(), QString::fromUtf8(kUnknownText));
}

}  // namespace
}  // namespace tav::qt
