// The graph dialogs ("KPｸﾞﾗﾌ表示") and the right click that opens them over
// a graph display: the fields as opened, applying before a button acts,
// cancel applying nothing, and the results carried out.

#include "review/qt/graph_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "base/text_codec.h"
#include "review/graph_settings.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/graph_view.h"
#include "state/shared_state.h"
#include "tests/qt/modal_answer.h"

namespace tav::qt {
namespace {

// The fixture saves the site record and restores it in TearDown. It also resets the graph settings
// and channel roles around each test.
class GraphDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = currentSite;
        GraphSettings.Reset();
        ChannelRoles.Reset();
        ChannelRoles.airTemp = 3;
        ChannelRoles.roadTemp = 4;
        for (auto& page : currentSite.tail.graphSlots) page = {255, 255, 255};
        // As the dialogs show it, page 0's first entry opens on channels[3], the second on an
        // empty slot, and the third on channels[5].
        currentSite.tail.graphSlots[0] = {28, 255, 5};
        // Names are stored as CP932 padded to 8 bytes, and the dialog shows them decoded.
        PadCopy(currentSite.channels[3].name.data(), 8, Utf8ToCp932("気温"));
        PadCopy(currentSite.channels[5].name.data(), 8, Utf8ToCp932("風速"));
        currentSite.channels[3].minimum = -50;
        currentSite.channels[3].maximum = 50;
        currentSite.channels[5].minimum = 0;
        currentSite.channels[5].maximum = 60;
        // The time range is a start and a span in seconds: 36000 s gives 10:00, and 3000 s more
        // gives 10:50. The KP range is a start and a length, so {12, 4} shows 12 to 16.
        GraphSettings.time = {36000, 3000};
        GraphSettings.kp = {12, 4};
        GraphSettings.headers[0] = "見出し";
    }
    void TearDown() override {
        currentSite = saved;
        GraphSettings.Reset();
        ChannelRoles.Reset();
        DisplayState.Reset();
    }
    SiteRecord saved;
};

// Q turns a UTF-8 literal into a QString for the comparisons.
QString Q(const char* text) { return QString::fromUtf8(text); }

TEST_F(GraphDialogsTest, TheKpDialogOpensWithThePageAndAppliesBeforeRedrawing) {
    CDlgKpGrp dialog(0, nullptr);
    EXPECT_EQ(dialog.windowTitle(), Q("KPｸﾞﾗﾌ表示"));
    EXPECT_EQ(dialog.headerEdit(0)->text(), Q("見出し"));
    EXPECT_EQ(dialog.nameEdit(0)->text(), Q("気温"));
    EXPECT_EQ(dialog.nameEdit(2)->text(), Q("風速"));
    EXPECT_EQ(dialog.minimumEdit(0)->text(), Q("-50"));
    EXPECT_EQ(dialog.maximumEdit(2)->text(), Q("60"));
    EXPECT_FALSE(dialog.maximumEdit(1)->isEnabled());  // an empty slot
    EXPECT_EQ(dialog.startEdit()->text(), Q("12"));
    EXPECT_EQ(dialog.endEdit()->text(), Q("16"));
    ASSERT_NE(dialog.copyButton(), nullptr);
    EXPECT_EQ(dialog.copyButton()->text(), Q("ｸﾘｯﾌﾟﾎﾞｰﾄﾞへCOPY"));

    dialog.maximumEdit(0)->setText(Q("80"));
    dialog.endEdit()->setText(Q("14"));
    dialog.footerEdit(1)->setText(Q("了"));
    // Nothing is applied until a button is pressed. Redraw writes the maximum, the footer and the
    // KP length 14 − 12 = 2, then closes with the redraw result.
    dialog.redrawButton()->click();
    EXPECT_EQ(dialog.result(), kGraphRedrawResult);
    EXPECT_EQ(currentSite.channels[3].maximum, 80);
    EXPECT_EQ(GraphSettings.kp, (KpRange{12, 2}));
    EXPECT_EQ(GraphSettings.footers[1], "了");
}

TEST_F(GraphDialogsTest, TheTimeDialogHasNoCopyAndCancelAppliesNothing) {
    CDlgTmGrp dialog(0, nullptr);
    EXPECT_EQ(dialog.copyButton(), nullptr);
    EXPECT_EQ(dialog.startEdit()->text(), Q("10:00"));
    EXPECT_EQ(dialog.endEdit()->text(), Q("10:50"));
    dialog.maximumEdit(0)->setText(Q("99"));
    dialog.startEdit()->setText(Q("11:00"));
    // Cancel rejects the dialog and leaves both the site and the time range as they were.
    dialog.cancelButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(currentSite.channels[3].maximum, 50);
    EXPECT_EQ(GraphSettings.time, (TimeRange{36000, 3000}));

    CDlgTmGrp printed(0, nullptr);
    // An end equal to the start comes back as a whole day's span.
    printed.endEdit()->setText(Q("10:00"));
    printed.printButton()->click();
    EXPECT_EQ(printed.result(), kGraphPrintResult);
    EXPECT_EQ(GraphSettings.time, (TimeRange{36000, kSecondsPerDay}));
}

TEST_F(GraphDialogsTest, ARightClickOnAGraphOpensItsDialogAndCarriesOutTheResult) {
    // The graph view is installed before the view is built.
    InstallGraphView();
    CTavView view;
    view.resize(400, 200);
    SetViewMode(kViewGraph);
    DisplayState.pageMarker = 0;
    DisplayState.viewRedrawRequest = 0;
    bool opened = false;
    // Each watcher answers the next modal dialog of its type. In the graph mode the time dialog
    // opens, and its redraw sets the view's redraw request.
    test::WhenModal<CDlgTmGrp>([&](CDlgTmGrp* dialog) {
        opened = true;
        dialog->redrawButton()->click();
    });
    QTest::mouseClick(&view, Qt::RightButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(DisplayState.viewRedrawRequest, 1);

    SetViewMode(kViewKpGraph);
    DisplayState.pageMarker = 0;
    QApplication::clipboard()->clear();
    test::WhenModal<CDlgKpGrp>([&](CDlgKpGrp* dialog) { dialog->copyButton()->click(); });
    QTest::mouseClick(&view, Qt::RightButton);
    // In the KP graph mode, copy puts a 380 × 170 image of the 400 × 200 view on the clipboard.
    EXPECT_EQ(QApplication::clipboard()->image().size(), QSize(380, 170));

    // While printing, or before the view's full paint, the click does nothing.
    for (const auto& [marker, printing] : {std::pair{0, 1}, std::pair{-1, 0}}) {
        DisplayState.pageMarker = static_cast<int16_t>(marker);
        DisplayState.printing = static_cast<int16_t>(printing);
        bool reached = false;
        test::WhenModal<GraphDialog>(
            [&](GraphDialog* dialog) {
                reached = true;
                dialog->reject();
            },
            200);
        QTest::mouseClick(&view, Qt::RightButton);
        // The 300 ms wait outlasts the 200 given to the watcher, so a dialog opened late would
        // still be noticed.
        QTest::qWait(300);
        EXPECT_FALSE(reached) << marker << " " << printing;
    }
}

}  // namespace
}  // namespace tav::qt
