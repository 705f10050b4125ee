// The graph dialogs as a user meets them: opened on the page's channels
// and range, each button's result, the form applied before the result acts,
// 保存 writing the KP table while the dialog stays open.

#include "review/qt/graph_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cstdlib>

#include "base/text_codec.h"
#include "review/graph_texts.h"
#include "shell/graph_dialog_commands.h"
#include "state/shared_state.h"
#include "tests/drive_fixture.h"
#include "tests/qt/modal_answer.h"

namespace tav::qt {
namespace {

class GraphDialogsTest : public tav::test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        GraphTexts = GraphTextsRecord{};
        SetGraphDialogRunner([](bool kpGraph, GraphForm& form, const GraphDialog::Save& save) {
            return GraphDialog::Run(kpGraph, form, save, nullptr);
        });
    }
    void TearDown() override {
        SetGraphDialogRunner(nullptr);
        GraphTexts = GraphTextsRecord{};
        DriveTest::TearDown();
    }
};

TEST_F(GraphDialogsTest, RedrawAppliesTheEditedFormFirst) {
    currentSite.channels[1].maximum = 60;
    GraphTexts.header1 = "国道１号";
    GraphRange range{36000, 3000};
    bool shownAsStored = false;
    test::WhenModal<CDlgTmGrp>([&](CDlgTmGrp* dialog) {
        shownAsStored = dialog->windowTitle() == QStringLiteral("KPｸﾞﾗﾌ表示") &&
                        dialog->header(0)->text() == QStringLiteral("国道１号") &&
                        dialog->channelName(0)->text() == QStringLiteral("風速") &&
                        dialog->maximum(0)->text() == QStringLiteral("60") &&
                        !dialog->minimum(1)->isEnabled() &&
                        dialog->start()->text() == QStringLiteral("10:00") &&
                        dialog->end()->text() == QStringLiteral("10:50") &&
                        dialog->button(1133) == nullptr;
        dialog->maximum(0)->setText(QStringLiteral("30"));
        dialog->footer(1)->setText(QStringLiteral("調査班"));
        dialog->end()->setText(QStringLiteral("11:30"));
        if (const char* dir = std::getenv("TAV_SCREENSHOT_DIR")) {
            dialog->grab().save(QString::fromUtf8(dir) + QStringLiteral("/time-graph-dialog.png"));
        }
        QTest::mouseClick(dialog->button(1), Qt::LeftButton);
    });
    EXPECT_EQ(RunGraphDialog(false, {1, -1, -1}, range), kGraphDialogRedraw);
    EXPECT_TRUE(shownAsStored);
    EXPECT_EQ(currentSite.channels[1].maximum, 30);
    EXPECT_EQ(GraphTexts.footer2, "調査班");
    EXPECT_EQ(range, (GraphRange{36000, 5400}));
}

TEST_F(GraphDialogsTest, EachButtonGivesItsResultAndCancelKeepsEverything) {
    const struct {
        bool kpGraph;
        int result;
    } cases[] = {{false, 3}, {true, 1}, {true, 3}, {true, 1133}, {true, 0}, {false, 0}};
    for (const auto& c : cases) {
        GraphRange range = c.kpGraph ? GraphRange{12, 4} : GraphRange{36000, 3000};
        const GraphRange before = range;
        test::WhenModal<GraphDialog>([&](GraphDialog* dialog) {
            dialog->header(1)->setText(QStringLiteral("変更"));
            dialog->end()->setText(c.kpGraph ? QStringLiteral("20") : QStringLiteral("12:00"));
            if (c.result == 0) {
                dialog->reject();  // キャンセル, Esc or the close box
            } else {
                QTest::mouseClick(dialog->button(c.result), Qt::LeftButton);
            }
        });
        GraphTexts.header2.clear();
        EXPECT_EQ(RunGraphDialog(c.kpGraph, {1, -1, -1}, range), c.result);
        if (c.result == 0) {
            EXPECT_EQ(range, before);
            EXPECT_EQ(GraphTexts.header2, "");
        } else {
            EXPECT_NE(range, before) << c.result;
            EXPECT_EQ(GraphTexts.header2, "変更");
        }
    }
}

TEST_F(GraphDialogsTest, SaveWritesTheKpTableAndTheDialogStaysOpen) {
    const std::string table = File("a.CSV");
    tav::test::WriteBytes(table, Utf8ToCp932("　題\r\n日時,風向\r\n"));
    RememberKpTable(table, "　題");
    GraphRange range{12, 4};
    bool stayedOpen = false;
    test::WhenModal<CDlgKpGrp>([&](CDlgKpGrp* dialog) {
        dialog->header(0)->setText(QStringLiteral("県道２号"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        stayedOpen = dialog->isVisible();
        dialog->reject();
    });
    EXPECT_EQ(RunGraphDialog(true, {1, -1, -1}, range), kGraphDialogCancel);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(tav::test::ReadBytes(table), Utf8ToCp932("県道２号\r\n日時,風向\r\n"));
    EXPECT_EQ(GraphTexts.header1, "県道２号") << "保存 applied the form";
}

}  // namespace
}  // namespace tav::qt
