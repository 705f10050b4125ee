#pragma once

#include <array>
#include <string>

#include "review/print_mapping.h"
#include "review/print_range.h"
#include "review/record_store.h"

// The printed numeric list: a ruled table of a range of records over as
// many pages as it needs, in logical units of the list's print mapping.
//
// Each record takes a row of two lines: its time stamp and channels 1–14 on
// the first, channels 15–28 on the second, under the same columns. The
// columns are as wide as the list's on screen (18 characters and 8, six
// units a character, plus 12). Above the rows a heading row of the same
// two lines carries the channel names; under the table space each page has
// its number, "p / m".

namespace tav {

inline constexpr int kListPrintValueColumns = kChannelCount / 2;  // per line
inline constexpr int kListPrintFontHeight = 10;
inline constexpr int kListPrintHeadingFontHeight = 8;
inline constexpr int kListPrintLineHeight = 14;
inline constexpr int kListPrintRowHeight = 2 * kListPrintLineHeight;
inline constexpr int kListPrintMargin = 20;  // kept free right of and below the page's content

struct ListPrintLayout {
    PrintRange range;
    int rowsPerPage = 0;  // records on a full page
    int pageCount = 0;
    // Left edges of the time column and the value columns, and the table's
    // right edge last.
    std::array<int, kListPrintValueColumns + 2> columnX{};
    int headingTop = 0;
    int headingBottom = 0;     // the first record row's top
    int numberTop = 0;         // the page number's line
    PrintPlacement placement;  // the same on every page

    int tableRight() const { return columnX.back(); }
};

// The layout of `range` for a printer of `deviceResolution` dots per inch
// whose printable area is `paperWidth` × `paperHeight` device units. A table
// wider than the paper is scaled down to its width, and the page then holds
// as many rows as the taller logical page takes. At least one row a page.
ListPrintLayout LayOutListPrint(const PrintMapping& mapping, const PrintRange& range,
                                int deviceResolution, double paperWidth, double paperHeight);

// The records on page `page` (0-based): empty past the last page.
PrintRange RecordsOnPage(const ListPrintLayout& layout, int page);

// The top of row `row` (0-based on its page).
int RowTop(const ListPrintLayout& layout, int row);

// Where channel `channel` (0..27) of a row is drawn: the line of the row
// (0 or 1) and the column (1..14; column 0 is the time).
struct ListPrintCell {
    int line = 0;
    int column = 0;
};
ListPrintCell ChannelCell(int channel);

// "p / m" for page `page` (0-based) of `pageCount`.
std::string PageNumberText(int page, int pageCount);

}  // namespace tav
