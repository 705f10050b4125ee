// The numeric data list: the page of rows, the text of its cells, its
// headings and widths, and the commands that show and page it.

#include "review/data_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/data_list_commands.h"
#include "shell/frame_link.h"
#include "state/display_state.h"
#include "state/review_state.h"
#include "tests/drive_fixture.h"

namespace tav {
namespace {

// Counts calls of the frame link's showListPage hook; a global, because the hook lambda captures
// nothing.
int pagesShown = 0;

class DataListTest : public test::DriveTest {
  protected:
    void SetUp() override {
        DriveTest::SetUp();
        DataRecords.Clear();
        pagesShown = 0;
        FrameLink link;
        link.showListPage = [] { ++pagesShown; };
        // The frame link installed here does nothing but count page refills; TearDown replaces it
        // with an empty link.
        SetFrameLink(link);
    }
    void TearDown() override {
        SetFrameLink({});
        DataRecords.Clear();
        DriveTest::TearDown();
    }
    // n records a second apart from 2026/12/13 09:59:58, channel 2 = i / 10.
    void Load(int n) {
        DataRecords.Clear();
        // Starting at 09:59:58 makes record 2 fall on 10:00:00, so a cell shows the change of
        // minute and hour.
        ClockTime t{2026, 12, 13, 9, 59, 58};
        for (int i = 0; i < n; ++i) {
            StoredRecord r{test::AddSeconds(t, i), {}};
            r.values.fill(kMissingValue);
            // Channel index 1 holds i / 10, so record 1 reads 0.1; every other channel is missing.
            r.values[1] = i / 10.0;
            DataRecords.Append(r);
        }
        // The count and the selected file are set along with the store so that the commands treat
        // a drive as loaded.
        ReviewState.recordCount = n;
        ReviewState.selectedDataFile = File("x.DAT");
    }
};

TEST_F(DataListTest, PagesHoldTenThousandRowsAndTheLastTheRest) {
    struct Case {
        int records, page, rows;
    } cases[] = {
        {0, 0, 0},     {1, 0, 1},        {9999, 0, 9999}, {10000, 0, 10000}, {10000, 1, 0},
        {10001, 1, 1}, {31999, 3, 1999}, {31999, 4, 0},   {31999, -1, 0},
    };
    // A page holds 10000 rows: 31999 records put 1999 rows on page 3 (from 30000), none on page 4,
    // and a negative page also has none.
    for (const Case& c : cases) {
        EXPECT_EQ(ListPageRows(c.records, c.page), c.rows) << c.records << " page " << c.page;
    }
    EXPECT_EQ(ListPageFirstRecord(2), 20000);
}

TEST_F(DataListTest, NextPageOnlyFromAFullPagePreviousNeverBelowTheFirst) {
    struct Case {
        int records, page;
        bool next;
        bool moved;
        int after;
    } cases[] = {
        {10000, 0, true, true, 1},  // a full page: on to the empty page 1
        {9999, 0, true, false, 0},  // the last page: the beep
        {10000, 1, true, false, 1},  {25000, 1, true, true, 2},
        {25000, 0, false, false, 0}, {25000, 2, false, true, 1},
    };
    // Next moves only from a full page, even onto an empty one: 10000 records go from page 0 to
    // page 1, but 9999 stay on page 0. Previous stops at page 0.
    for (const Case& c : cases) {
        int page = c.page;
        const bool moved = c.next ? NextListPage(page, c.records) : PreviousListPage(page);
        EXPECT_EQ(moved, c.moved) << c.records << " page " << c.page
                                  << (c.next ? " next" : " prev");
        EXPECT_EQ(page, c.after);
    }
}

TEST_F(DataListTest, CellsShowTheTimeAndTheLastEightCharactersOfEachValue) {
    Load(3);
    // 123456789 is nine digits before any decimals, so only its last eight characters fit in the
    // cell.
    DataRecords.SetValue(2, 1, 123456789.0);  // wider than seven characters
    currentSite.channels[1].outputFormat = 2;
    EXPECT_EQ(DataListCell(DataRecords, 0, 0), "2026/12/13 09:59:58");
    EXPECT_EQ(DataListCell(DataRecords, 2, 0), "2026/12/13 10:00:00");
    // Column 0 is the time and column c shows channel c − 1, so column 2 is channel 1 of record 1,
    // right-aligned to eight characters.
    EXPECT_EQ(DataListCell(DataRecords, 1, 2), "     0.1");
    EXPECT_EQ(DataListCell(DataRecords, 1, 1), "        ") << "missing: blanks";
    EXPECT_EQ(DataListCell(DataRecords, 2, 2).size(), 8u);
    // A row past the store's three records, or a column past the last, gives an empty string.
    EXPECT_EQ(DataListCell(DataRecords, 3, 0), "") << "past the store";
    EXPECT_EQ(DataListCell(DataRecords, 0, kListColumnCount), "");
}

TEST_F(DataListTest, HeadingsAndWidthsFollowTheCurrentPoint) {
    PadCopy(currentSite.channels[0].name.data(), 8, Utf8ToCp932("KP"));
    currentSite.channels[0].conversionMode = 1;
    currentSite.channels[5].conversionMode = 3;
    EXPECT_EQ(DataListHeading(0), "  年月日     時間");
    EXPECT_EQ(DataListHeading(1), "KP") << "trailing blanks removed";
    EXPECT_EQ(DataListHeading(2), "風速") << "CP932 name shown as text";
    // A width is the character count × 6 + 12: 18 characters for the date and time column, 8 for a
    // channel column.
    EXPECT_EQ(DataListWidth(0), 18 * 6 + 12);
    EXPECT_EQ(DataListWidth(1), 8 * 6 + 12);
    // Column 6 shows channel 5, the one set to conversion mode 3 above; its width is 0.
    EXPECT_EQ(DataListWidth(6), 0) << "an unused channel is hidden";
    EXPECT_EQ(DataListWidth(1, 9), 8 * 9 + 12) << "a wider font widens the column";
    // Reset widths are 60 for columns 6 and 27, and -1 for column 28.
    EXPECT_EQ(DataListResetWidth(6), 60);
    EXPECT_EQ(DataListResetWidth(27), 60);
    EXPECT_EQ(DataListResetWidth(28), -1) << "the last column is left alone";
}

TEST_F(DataListTest, F10WithoutLoadedRecordsSaysSoAndKeepsTheDisplay) {
    // With no records loaded, F10 shows one message box and neither changes the view nor fills a
    // page.
    SetViewMode(kViewLiveCamera);
    ASSERT_TRUE(RunCommand(kViewDataList));
    EXPECT_EQ(DisplayState.viewMode, kViewLiveCamera);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kNoDataLoadedText);
    EXPECT_EQ(pagesShown, 0);
}

TEST_F(DataListTest, F10ShowsTheFirstPageUnderTheUpdatingMessage) {
    Load(25000);
    // The page index is set to 2 first, so the test shows that F10 starts again from page 0.
    DisplayState.pageIndex = 2;
    ASSERT_TRUE(RunCommand(kViewDataList));
    EXPECT_EQ(DisplayState.viewMode, kViewDataList);
    EXPECT_EQ(DisplayState.lastViewCommand, kViewDataList);
    EXPECT_EQ(DisplayState.pageIndex, 0);
    EXPECT_EQ(pagesShown, 1);
    // One updating message window is opened around the fill and hidden once, and listFilling is
    // cleared afterwards.
    EXPECT_EQ(ui_.messageWindows, std::vector<std::string>{kListUpdatingText});
    EXPECT_EQ(ui_.hides, 1);
    EXPECT_FALSE(DisplayState.listFilling);
}

TEST_F(DataListTest, PagingWalksThePagesAndBeepsAtEitherEnd) {
    Load(20000);  // two full pages and an empty third
    ASSERT_TRUE(RunCommand(kViewDataList));
    // Previous at page 0 beeps; next goes to 1 and then to 2, because page 1 is full; next on the
    // empty page 2 beeps; previous returns to 1.
    const int32_t keys[] = {kCmdPreviousPage, kCmdNextPage, kCmdNextPage, kCmdNextPage,
                            kCmdPreviousPage};
    const int pages[] = {0, 1, 2, 2, 1};
    const int beeps[] = {1, 1, 1, 2, 2};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        ASSERT_TRUE(RunCommand(keys[i]));
        EXPECT_EQ(DisplayState.pageIndex, pages[i]) << "key " << i;
        EXPECT_EQ(ui_.beeps, beeps[i]) << "key " << i;
    }
    EXPECT_EQ(pagesShown, 1 + 3) << "every change of page, and only those, refills the list";
    EXPECT_EQ(ui_.messageWindows.size(), 1u) << "a page turn is not held by the message window";
}

TEST_F(DataListTest, AFillUnderWayIgnoresASecondRequest) {
    Load(10);
    DisplayState.listFilling = true;
    SetViewMode(kViewDataList);
    // With listFilling already set, ShowDataList returns without refilling; the flag is cleared
    // afterwards so it does not reach later tests.
    ShowDataList();
    EXPECT_EQ(pagesShown, 0);
    DisplayState.listFilling = false;
}

TEST_F(DataListTest, ChoosingAnotherPointDropsTheLoadedDrive) {
    Load(15000);
    ASSERT_TRUE(RunCommand(kViewDataList));
    ASSERT_TRUE(RunCommand(kCmdNextPage));
    // fileBarDirty is cleared first, so the 1 checked later can only come from the point command.
    DisplayState.fileBarDirty = 0;
    ui_.pointAnswers = {std::string("002.other")};
    ASSERT_TRUE(RunCommand(kCmdSelectPoint));
    EXPECT_EQ(DataRecords.Count(), 0);
    EXPECT_EQ(ReviewState.recordCount, 0);
    EXPECT_EQ(ReviewState.selectedDataFile, "");
    EXPECT_EQ(DisplayState.pageIndex, 0);
    EXPECT_EQ(DisplayState.fileBarDirty, 1);
    // Three refills: F10, the next page, and emptying the list after the drive is dropped.
    EXPECT_EQ(pagesShown, 3) << "the list on screen is emptied";
    EXPECT_EQ(ListPageRows(DataRecords.Count(), DisplayState.pageIndex), 0);
}

TEST_F(DataListTest, CancellingThePointDialogKeepsTheDrive) {
    Load(15000);
    ASSERT_TRUE(RunCommand(kCmdSelectPoint));  // no answer: Cancel
    // With no answer queued the point dialog counts as cancelled, and all 15000 records stay
    // loaded.
    EXPECT_EQ(DataRecords.Count(), 15000);
    EXPECT_EQ(ReviewState.recordCount, 15000);
}

TEST_F(DataListTest, AFileThatFailsToLoadLeavesNoOldRowsOnScreen) {
    Load(15000);
    ASSERT_TRUE(RunCommand(kViewDataList));
    test::WriteBytes(File("bad.DAT"), "no data here\n");
    ui_.chosenFile = File("bad.DAT");
    DisplayState.fileBarDirty = 0;
    ASSERT_TRUE(RunCommand(kCmdSelectDataFile));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, kDataFileReadErrorText);
    // Two refills: one from F10 and one that empties the list after the load fails.
    EXPECT_EQ(pagesShown, 2) << "the list on screen is emptied";
    EXPECT_EQ(DisplayState.fileBarDirty, 1) << "the file bar drops the old name";
    EXPECT_EQ(ReviewState.selectedDataFile, "");
}

}  // namespace
}  // namespace tav
