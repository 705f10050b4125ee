/*
 * Lays out a printed data list. It works out the column positions, how many rows fit a page once
 * the table is scaled to the paper's width, the page count and where the page number falls.
 * LayOutListPrint builds the layout once; RecordsOnPage, RowTop and ChannelCell then read it for
 * each page and cell.
 */
#include "review/list_print_layout.h"

#include <algorithm>

#include "review/data_list.h"

namespace tav {
namespace {

// The page number sits this far below the last full row.
constexpr int kNumberGap = 8;

}  // namespace

ListPrintLayout LayOutListPrint(const PrintMapping& mapping, const PrintRange& range,
                                int deviceResolution, double paperWidth, double paperHeight) {
    ListPrintLayout layout;
    layout.range = range;
    // The widths of the list's columns on screen, hidden ones included:
    // every channel is printed.
    const int timeWidth = DataListResetWidth(0);
    const int valueWidth = DataListResetWidth(1);
    layout.columnX[0] = 0;
    for (int c = 1; c < static_cast<int>(layout.columnX.size()); ++c) {
        // Column 0 holds the time; value column c starts after the time column and c − 1 value
        // widths.
        layout.columnX[c] = timeWidth + (c - 1) * valueWidth;
    }
    layout.headingTop = 0;
    layout.headingBottom = layout.headingTop + kListPrintRowHeight;

    // The paper's height in logical units once the table's width fits it.
    const int farX = layout.tableRight() + kListPrintMargin;
    const double fullScale = UnfittedScale(mapping, deviceResolution);
    double scale = fullScale;
    // The scale only narrows: a table already narrower than the paper keeps the unfitted scale.
    if (paperWidth > 0 && (farX - mapping.originX) * scale > paperWidth) {
        scale = paperWidth / (farX - mapping.originX);
    }
    // With a scale of 0 or less the paper bottom is the heading bottom, leaving no room, so
    // rowsPerPage falls to its minimum of 1.
    const double paperBottom =
        scale > 0 ? mapping.originY + paperHeight / scale : layout.headingBottom;
    // This is the room below the heading, less the bottom margin, the page-number line and its
    // gap.
    const double forRows =
        paperBottom - kListPrintMargin - kListPrintLineHeight - kNumberGap - layout.headingBottom;
    layout.rowsPerPage = std::max(1, static_cast<int>(forRows / kListPrintRowHeight));
    layout.numberTop = RowTop(layout, layout.rowsPerPage) + kNumberGap;

    const int records = range.Count();
    // The count is rounded up: 95 records at 40 rows a page give 3 pages, and no records give 0.
    layout.pageCount = (records + layout.rowsPerPage - 1) / layout.rowsPerPage;
    layout.placement =
        PlacePrintedPage(mapping, farX, layout.numberTop + kListPrintLineHeight + kListPrintMargin,
                         deviceResolution, paperWidth, paperHeight);
    return layout;
}

PrintRange RecordsOnPage(const ListPrintLayout& layout, int page) {
    if (page < 0 || page >= layout.pageCount) return {};
    const int first = layout.range.first + page * layout.rowsPerPage;
    // The last page is cut at range.last. Example: first 10 at 40 rows a page puts page 2 at 90
    // through range.last.
    return {first, std::min(layout.range.last, first + layout.rowsPerPage - 1)};
}

int RowTop(const ListPrintLayout& layout, int row) {
    return layout.headingBottom + row * kListPrintRowHeight;
}

ListPrintCell ChannelCell(int channel) {
    // Channels wrap every kListPrintValueColumns. The second part is offset by one, so it never
    // names column 0, the time column.
    return {channel / kListPrintValueColumns, channel % kListPrintValueColumns + 1};
}

std::string PageNumberText(int page, int pageCount) {
    // Pages are shown counted from 1.
    return std::to_string(page + 1) + " / " + std::to_string(pageCount);
}

}  // namespace tav
