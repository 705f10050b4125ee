/*
 * Proposes and checks the record range of a list print, counted from 0, and gives the dialog's
 * text for a failed check.
 */
#include "review/print_range.h"

#include <algorithm>

#include "review/data_list.h"

namespace tav {

PrintRange ProposedPrintRange(int recordCount, int page) {
    if (recordCount <= 0) return {};
    // Index of the last page; a page number past it, or below 0, is clamped to the nearest real
    // page.
    const int lastPage = (recordCount - 1) / kListPageRows;
    const int shown = std::clamp(page, 0, lastPage);
    const int first = ListPageFirstRecord(shown);
    return {first, first + ListPageRows(recordCount, shown) - 1};
}

PrintRangeFault CheckPrintRange(const PrintRange& range, int recordCount) {
    // Ends outside 0..recordCount−1 are checked before order, so a range both outside and reversed
    // reads as outside; with no records every range is outside.
    if (range.first < 0 || range.last >= recordCount || range.first >= recordCount ||
        range.last < 0) {
        return PrintRangeFault::kOutside;
    }
    if (range.first > range.last) return PrintRangeFault::kReversed;
    return PrintRangeFault::kNone;
}

const char* PrintRangeMessage(PrintRangeFault fault) {
    switch (fault) {
        case PrintRangeFault::kOutside:
            return kPrintRangeOutsideText;
        case PrintRangeFault::kReversed:
            return kPrintRangeReversedText;
        case PrintRangeFault::kNone:
            break;
    }
    // kNone gives an empty string rather than a null pointer.
    return "";
}

}  // namespace tav
