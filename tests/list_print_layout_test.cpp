// The printed list's pages: which records each page holds, how many rows a
// page takes on a given paper (more when a table too wide is scaled down),
// the columns, and the range the print-range dialog proposes and accepts.

#include "review/list_print_layout.h"

#include <gtest/gtest.h>

#include "review/print_range.h"

namespace tav {
namespace {

// The list at 600 dpi, flag 0: n = 44, 11 device units a logical unit on a
// 1200-dpi printer. The table reaches x = 960 (+20 margin) from the origin
// at −100: 1080 units, 11 880 device units.
const PrintMapping kList = MakePrintMapping(PrintContent::kDataList, 600, 0);
constexpr double kFullWidth = 11880;
// A paper height that leaves exactly ten rows: the page's foot at y = 350
// (−40 + 4290 / 11), less margin, page number line, gap and heading row.
constexpr double kTenRowsHigh = 4290;

TEST(ListPrintLayout, ColumnsAreTheListsOwnWidthsOnTwoLinesARecord) {
    const ListPrintLayout layout = LayOutListPrint(kList, {0, 9}, 1200, kFullWidth, kTenRowsHigh);
    EXPECT_EQ(layout.columnX[0], 0);
    EXPECT_EQ(layout.columnX[1], 120);  // 18 characters × 6 + 12
    EXPECT_EQ(layout.columnX[14], 900);
    EXPECT_EQ(layout.tableRight(), 960);  // 14 columns of 8 × 6 + 12
    EXPECT_EQ(RowTop(layout, 0), layout.headingBottom);
    EXPECT_EQ(RowTop(layout, 1) - RowTop(layout, 0), kListPrintRowHeight);
    const struct {
        int channel;
        int line, column;
    } cells[] = {{0, 0, 1}, {13, 0, 14}, {14, 1, 1}, {27, 1, 14}};
    for (const auto& c : cells) {
        SCOPED_TRACE(c.channel);
        EXPECT_EQ(ChannelCell(c.channel).line, c.line);
        EXPECT_EQ(ChannelCell(c.channel).column, c.column);
    }
}

TEST(ListPrintLayout, RecordsAreSpreadOverAsManyPagesAsNeeded) {
    const struct {
        const char* what;
        PrintRange range;
        double paperHeight;
        int rowsPerPage, pageCount;
        PrintRange lastPage;
    } cases[] = {
        {"a last page part full", {100, 124}, kTenRowsHigh, 10, 3, {120, 124}},
        {"a last page full", {0, 19}, kTenRowsHigh, 10, 2, {10, 19}},
        {"one record", {7, 7}, kTenRowsHigh, 10, 1, {7, 7}},
        {"a hair less paper, a row less", {0, 19}, kTenRowsHigh - 1, 9, 3, {18, 19}},
        {"no records", {}, kTenRowsHigh, 10, 0, {}},
        {"paper too small for a row: one a page", {0, 2}, 100, 1, 3, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListPrintLayout layout =
            LayOutListPrint(kList, c.range, 1200, kFullWidth, c.paperHeight);
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage);
        EXPECT_EQ(layout.pageCount, c.pageCount);
        EXPECT_EQ(RecordsOnPage(layout, layout.pageCount - 1), c.lastPage);
        EXPECT_EQ(RecordsOnPage(layout, layout.pageCount), PrintRange{}) << "past the last page";
        EXPECT_EQ(RecordsOnPage(layout, -1), PrintRange{});
    }
    const ListPrintLayout layout =
        LayOutListPrint(kList, {100, 124}, 1200, kFullWidth, kTenRowsHigh);
    EXPECT_EQ(RecordsOnPage(layout, 0), (PrintRange{100, 109}));
    EXPECT_EQ(RecordsOnPage(layout, 1), (PrintRange{110, 119}));
}

TEST(ListPrintLayout, ThePageFitsThePaperAndATableTooWideIsScaledToItsWidth) {
    const struct {
        const char* what;
        double paperWidth;
        double scale;
        int rowsPerPage;
    } cases[] = {
        {"wide enough", kFullWidth, 11, 10},
        {"half as wide: half the scale, a page twice as tall", kFullWidth / 2, 5.5, 23},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ListPrintLayout layout =
            LayOutListPrint(kList, {0, 99}, 1200, c.paperWidth, kTenRowsHigh);
        EXPECT_DOUBLE_EQ(layout.placement.scale, c.scale);
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage);
        // Everything drawn lies on the paper: the table's right rule and the
        // page number's line under the last row of a full page.
        const PrintPlacement& p = layout.placement;
        EXPECT_LE((layout.tableRight() - p.originX) * p.scale, c.paperWidth);
        EXPECT_GT(layout.numberTop, RowTop(layout, layout.rowsPerPage));
        EXPECT_LE((layout.numberTop + kListPrintLineHeight - p.originY) * p.scale, kTenRowsHigh);
    }
}

TEST(ListPrintLayout, PageNumbersCountFromOne) {
    EXPECT_EQ(PageNumberText(0, 3), "1 / 3");
    EXPECT_EQ(PageNumberText(2, 3), "3 / 3");
}

TEST(PrintRange, TheDialogProposesTheListPageShown) {
    const struct {
        int records, page;
        PrintRange proposal;
    } cases[] = {
        {25000, 0, {0, 9999}}, {25000, 2, {20000, 24999}}, {25000, 5, {20000, 24999}},
        {10000, 1, {0, 9999}}, {12, 0, {0, 11}},           {0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, page " << c.page);
        EXPECT_EQ(ProposedPrintRange(c.records, c.page), c.proposal);
    }
}

TEST(PrintRange, OnlyLoadedRecordsInOrderArePrinted) {
    const struct {
        PrintRange range;
        PrintRangeFault fault;
    } cases[] = {
        {{0, 99}, PrintRangeFault::kNone},       {{5, 5}, PrintRangeFault::kNone},
        {{-1, 5}, PrintRangeFault::kOutside},    {{0, 100}, PrintRangeFault::kOutside},
        {{100, 100}, PrintRangeFault::kOutside}, {{6, 5}, PrintRangeFault::kReversed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.range.first << ".." << c.range.last);
        EXPECT_EQ(CheckPrintRange(c.range, 100), c.fault);
    }
    EXPECT_STREQ(PrintRangeMessage(PrintRangeFault::kReversed), kPrintRangeReversedText);
    EXPECT_STREQ(PrintRangeMessage(PrintRangeFault::kOutside), kPrintRangeOutsideText);
    EXPECT_STREQ(PrintRangeMessage(PrintRangeFault::kNone), "");
}

}  // namespace
}  // namespace tav
