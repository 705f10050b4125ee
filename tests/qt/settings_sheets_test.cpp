// The graph pages and monitor sheets on real widgets over the current point's
// record: pages and lists, the stored slots shown (also those the lists do
// not offer), OK storing into the record and Cancel leaving it alone.

#include "config/qt/settings_sheets.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "base/text_codec.h"
#include "config/qt/CGrpPg.h"
#include "config/qt/CMonPg.h"
#include "config/site_record.h"
#include "tests/qt/modal_answer.h"

namespace tav::qt {
namespace {

using test::WhenModal;

// Clicks the given button of the dialog's first button box.
void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

class SettingsSheetsTest : public ::testing::Test {
  protected:
    // The sheets and the Run functions work on currentSite, so each test starts from this fixed
    // state, and TearDown resets it for later tests.
    void SetUp() override {
        currentSite = SiteRecord{};
        // All 28 channel names are padded to 8 bytes. Channel index 2 gets a name converted with
        // Utf8ToCp932, which the lists show decoded as " 3 路温".
        for (int c = 0; c < 28; ++c) PadCopy(currentSite.channels[c].name.data(), 8, "");
        PadCopy(currentSite.channels[2].name.data(), 8, Utf8ToCp932("路温"));
        // Every graph page holds 0, 1 and 255. Page 5 uses 28 and 29, which the lists show as the
        // two combined items, and page 10 holds values the lists do not offer.
        for (int p = 0; p < 10; ++p) currentSite.tail.graphSlots[p] = {0, 1, 255};
        currentSite.tail.graphSlots[4] = {2, 28, 29};
        currentSite.tail.graphSlots[9] = {77, 255, 2};  // 77: no such channel
        // Flag 0 shows the numeric panel and 1 the graph panel. 3 also shows the graph panel, as
        // the tests below check.
        currentSite.tail.monitorFlags = {0, 1, 3, 0};
        for (int p = 0; p < 4; ++p) {
            currentSite.tail.monitorSlots[p].fill(255);
            currentSite.tail.monitorExtra[p] = {0, 255, 2};
        }
        // 250, like 77, is a value the list does not offer.
        currentSite.tail.monitorSlots[1][0] = 2;
        currentSite.tail.monitorSlots[1][9] = 250;
    }
    void TearDown() override { currentSite = SiteRecord{}; }
};

TEST_F(SettingsSheetsTest, GraphSheetShowsTenPagesOfThreeListsWithTheStoredSlots) {
    CGrpPg sheet(currentSite);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("ｸﾞﾗﾌ画面設定"));
    ASSERT_EQ(sheet.pages()->count(), 10);
    EXPECT_EQ(sheet.pages()->tabText(0), QStringLiteral("ﾍﾟｰｼﾞ1"));
    EXPECT_EQ(sheet.pages()->tabText(9), QStringLiteral("ﾍﾟｰｼﾞ10"));
    EXPECT_EQ(sheet.pages()->widget(9)->objectName(), QStringLiteral("CGrpPg10"));
    QComboBox* list = sheet.slotList(4, 0);
    // There are 31 items: the 28 channels at indexes 0 to 27, a blank item at 28, and the two
    // combined items at 29 and 30.
    ASSERT_EQ(list->count(), 31);
    EXPECT_EQ(list->itemText(0), QStringLiteral(" 1 "));
    EXPECT_EQ(list->itemText(2), QStringLiteral(" 3 路温"));
    EXPECT_EQ(list->itemText(28), QString(12, QChar(' ')));
    EXPECT_EQ(list->itemText(29), QStringLiteral("29 気温・路温"));
    EXPECT_EQ(list->itemText(30), QStringLiteral("30 風速・風向"));
    EXPECT_EQ(sheet.slotList(4, 0)->currentText(), QStringLiteral(" 3 路温"));
    EXPECT_EQ(sheet.slotList(4, 1)->currentText(), QStringLiteral("29 気温・路温"));
    EXPECT_EQ(sheet.slotList(4, 2)->currentText(), QStringLiteral("30 風速・風向"));
    // A stored 255 selects the blank item at 28, while a stored 28 and 29 select indexes 29 and
    // 30.
    EXPECT_EQ(sheet.slotList(0, 2)->currentIndex(), 28);
    // An unoffered value selects nothing.
    EXPECT_EQ(sheet.slotList(9, 0)->currentIndex(), -1);
}

TEST_F(SettingsSheetsTest, GraphSheetOkStoresTheChoicesAndKeepsAnUnofferedSlot) {
    WhenModal<CGrpPg>([](CGrpPg* sheet) {
        // Index 29 stores 28, index 27 stores 27, and the blank index 28 stores 255. Page 10 is
        // left alone, so its 77 and its other values stay as they were.
        sheet->slotList(0, 0)->setCurrentIndex(29);
        sheet->slotList(3, 2)->setCurrentIndex(27);
        sheet->slotList(4, 1)->setCurrentIndex(28);
        Press(sheet, QDialogButtonBox::Ok);
    });
    // With a null parent the sheet still runs modal, writes to currentSite and returns true on OK.
    EXPECT_TRUE(RunGraphPageSheet(nullptr));
    const auto& g = currentSite.tail.graphSlots;
    EXPECT_EQ(g[0], (std::array<uint8_t, 3>{28, 1, 255}));
    EXPECT_EQ(g[3], (std::array<uint8_t, 3>{0, 1, 27}));
    EXPECT_EQ(g[4], (std::array<uint8_t, 3>{2, 255, 29}));
    EXPECT_EQ(g[9], (std::array<uint8_t, 3>{77, 255, 2}));
}

TEST_F(SettingsSheetsTest, GraphSheetCancelChangesNothing) {
    const auto before = currentSite.tail.graphSlots;
    WhenModal<CGrpPg>([](CGrpPg* sheet) {
        sheet->slotList(0, 0)->setCurrentIndex(5);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    // Cancel returns false, and the edit on page 1 is discarded.
    EXPECT_FALSE(RunGraphPageSheet(nullptr));
    EXPECT_EQ(currentSite.tail.graphSlots, before);
}

TEST_F(SettingsSheetsTest, MonitorSheetShowsFourPagesWithKindSlotsAndTrends) {
    CMonPg sheet(currentSite);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("ﾓﾆﾀｰ画面設定"));
    ASSERT_EQ(sheet.pages()->count(), 4);
    EXPECT_EQ(sheet.pages()->tabText(3), QStringLiteral("ﾍﾟｰｼﾞ4"));
    EXPECT_EQ(sheet.pages()->widget(0)->objectName(), QStringLiteral("CMonPg1"));
    EXPECT_EQ(sheet.numericPanel(0)->text(), QStringLiteral("数値ﾊﾟﾈﾙ表示"));
    EXPECT_EQ(sheet.graphPanel(0)->text(), QStringLiteral("ｸﾞﾗﾌﾊﾟﾈﾙ表示"));
    EXPECT_TRUE(sheet.numericPanel(0)->isChecked());
    EXPECT_TRUE(sheet.graphPanel(1)->isChecked());
    EXPECT_TRUE(sheet.graphPanel(2)->isChecked());
    QComboBox* list = sheet.slotList(1, 0);
    // There are 29 items: the 28 channels and the blank item, without the combined items of the
    // graph lists.
    ASSERT_EQ(list->count(), 29);
    EXPECT_EQ(list->itemText(28), QString(12, QChar(' ')));
    EXPECT_EQ(list->currentText(), QStringLiteral(" 3 路温"));
    EXPECT_EQ(sheet.slotList(1, 9)->currentIndex(), -1);
    EXPECT_EQ(sheet.slotList(0, 0)->currentIndex(), 28);
    // The trend lists show monitorExtra: 0 selects the first channel and 2 the named one.
    EXPECT_EQ(sheet.trendList(2, 0)->currentIndex(), 0);
    EXPECT_EQ(sheet.trendList(2, 2)->currentText(), QStringLiteral(" 3 路温"));
}

TEST_F(SettingsSheetsTest, MonitorSheetOkStoresTheChoicesAndKeepsUnofferedValues) {
    WhenModal<CMonPg>([](CMonPg* sheet) {
        // Page 1 switches to the graph panel (flag 1) and page 2 to the numeric panel (flag 0),
        // while page 3 keeps its 3. On page 4 the trend lists store 255 for the blank item and 27,
        // and the untouched third list keeps 2.
        sheet->graphPanel(0)->setChecked(true);
        sheet->numericPanel(1)->setChecked(true);
        sheet->slotList(0, 4)->setCurrentIndex(10);
        sheet->trendList(3, 1)->setCurrentIndex(27);
        sheet->trendList(3, 0)->setCurrentIndex(28);
        Press(sheet, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(RunMonitorPageSheet(nullptr));
    const SiteTail& t = currentSite.tail;
    EXPECT_EQ(t.monitorFlags, (std::array<uint8_t, 4>{1, 0, 3, 0}));
    EXPECT_EQ(t.monitorSlots[0][4], 10);
    EXPECT_EQ(t.monitorSlots[1][0], 2);
    // Both the named slot and the unoffered 250 survive OK untouched.
    EXPECT_EQ(t.monitorSlots[1][9], 250);
    EXPECT_EQ(t.monitorExtra[3], (std::array<uint8_t, 3>{255, 27, 2}));
}

TEST_F(SettingsSheetsTest, MonitorSheetCancelChangesNothing) {
    const SiteTail before = currentSite.tail;
    WhenModal<CMonPg>([](CMonPg* sheet) {
        sheet->graphPanel(0)->setChecked(true);
        sheet->slotList(2, 2)->setCurrentIndex(1);
        Press(sheet, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(RunMonitorPageSheet(nullptr));
    // The changed panel choice and slot list leave the flags and slots as stored.
    EXPECT_EQ(currentSite.tail.monitorFlags, before.monitorFlags);
    EXPECT_EQ(currentSite.tail.monitorSlots, before.monitorSlots);
}

}  // namespace
}  // namespace tav::qt
