#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

#include "recording/qt/CDlgKp.h"
#include "recording/qt/CDlgKpConv.h"
#include "tests/qt/modal_answer.h"

namespace tav::qt {
namespace {

using test::WhenModal;

TEST(CDlgKp, ShowsTheProposalAndReturnsTheEnteredKpOnOk) {
    bool shown = false;
    WhenModal<CDlgKp>([&](CDlgKp* dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("KPの設定"));
        EXPECT_EQ(dlg->edit()->text(), QStringLiteral("13"));
        bool hasUnit = false;
        for (QLabel* label : dlg->findChildren<QLabel*>()) {
            hasUnit |= label->text() == QStringLiteral("km");
        }
        EXPECT_TRUE(hasUnit);
        dlg->edit()->selectAll();
        QTest::keyClicks(dlg->edit(), QStringLiteral("12.345"));
        QTest::keyClick(dlg->edit(), Qt::Key_Return);
    });
    double value = -1;
    EXPECT_TRUE(CDlgKp::Ask(13, value, nullptr));
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(value, 12.345);
}

TEST(CDlgKp, CancelLeavesTheValueAlone) {
    WhenModal<CDlgKp>([](CDlgKp* dlg) {
        dlg->edit()->setText(QStringLiteral("99"));
        dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    double value = 7;
    EXPECT_FALSE(CDlgKp::Ask(-1, value, nullptr));
    EXPECT_EQ(value, 7);
}

TEST(CDlgKp, TextThatIsNotANumberKeepsOkDisabledAndTheDialogOpen) {
    WhenModal<CDlgKp>([](CDlgKp* dlg) {
        EXPECT_EQ(dlg->edit()->text(), QStringLiteral("-1"));
        for (const char* bad : {"", "abc", "12.3.4", "1e3", "12km", "-", "."}) {
            dlg->edit()->setText(QString::fromUtf8(bad));
            EXPECT_FALSE(dlg->okButton()->isEnabled()) << bad;
            QTest::keyClick(dlg->edit(), Qt::Key_Return);
            EXPECT_TRUE(dlg->isVisible()) << bad;
        }
        dlg->edit()->setText(QStringLiteral(" -0.5 "));
        EXPECT_TRUE(dlg->okButton()->isEnabled());
        dlg->okButton()->click();
    });
    double value = 0;
    EXPECT_TRUE(CDlgKp::Ask(-1, value, nullptr));
    EXPECT_EQ(value, -0.5);
}

TEST(CDlgKpConv, AnswersTheSelectedModeOrCancel) {
    struct Case {
        const char* action;
        int expected;
    };
    for (const Case& c :
         {Case{"ok", CDlgKpConv::kEvery10m}, Case{"sample", CDlgKpConv::kEverySample},
          Case{"cancel", CDlgKpConv::kCancelled}}) {
        std::string action = c.action;
        WhenModal<CDlgKpConv>([action](CDlgKpConv* dlg) {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("KPﾌｧｲﾙ変換"));
            EXPECT_EQ(dlg->findChild<QGroupBox*>()->title(), QStringLiteral("変換方式"));
            EXPECT_EQ(dlg->every10mButton()->text(), QStringLiteral("１０ｍ毎の瞬時値を出力"));
            EXPECT_EQ(dlg->everySampleButton()->text(), QStringLiteral("サンプリング間隔で出力"));
            EXPECT_TRUE(dlg->every10mButton()->isChecked());
            auto* buttons = dlg->findChild<QDialogButtonBox*>();
            if (action == "sample") QTest::mouseClick(dlg->everySampleButton(), Qt::LeftButton);
            if (action == "cancel") {
                buttons->button(QDialogButtonBox::Cancel)->click();
            } else {
                buttons->button(QDialogButtonBox::Ok)->click();
            }
        });
        EXPECT_EQ(CDlgKpConv::Ask(nullptr), c.expected) << c.action;
    }
}

}  // namespace
}  // namespace tav::qt
