#pragma once

// The records a list print covers: a first and a last record of the loaded
// drive, both included. Records are counted from 0 here; the print-range
// dialog shows them counted from 1.

namespace tav {

struct PrintRange {
    int first = 0;
    int last = -1;
    int Count() const { return last >= first ? last - first + 1 : 0; }
    bool operator==(const PrintRange&) const = default;
};

// The range the dialog proposes: the records of the list page shown (the
// whole last page when `page` lies past the end), empty without records.
PrintRange ProposedPrintRange(int recordCount, int page);

enum class PrintRangeFault { kNone, kOutside, kReversed };

// Whether `range` can be printed from `recordCount` records.
PrintRangeFault CheckPrintRange(const PrintRange& range, int recordCount);

// The dialog's words for a fault (UTF-8); empty for kNone.
const char* PrintRangeMessage(PrintRangeFault fault);

inline constexpr const char* kPrintRangeOutsideText = "レコード番号が範囲外です。";
inline constexpr const char* kPrintRangeReversedText = "開始レコードが終了レコードより後です。";

}  // namespace tav
