#include "shell/print_commands.h"

#include "base/message_services.h"
#include "review/print_mapping.h"
#include "review/print_range.h"
#include "review/record_store.h"
#include "shell/commands.h"
#include "shell/frame_link.h"
#include "shell/video_commands.h"
#include "state/display_state.h"
#include "state/review_state.h"

namespace tav {
namespace {

// The records that count as loaded (none once the point changed).
int LoadedRecords() { return ReviewState.recordCount == 0 ? 0 : DataRecords.Count(); }

void PrintList() {
    const int records = LoadedRecords();
    if (records == 0) {
        ShowError(kNoDataLoadedText);
        return;
    }
    PrintRange range = ProposedPrintRange(records, DisplayState.pageIndex);
    if (!Ui().AskPrintRange(records, range.first, range.last)) return;
    // The dialog accepts only a range it can print; another answer prints
    // nothing rather than records that are not there.
    const PrintRangeFault fault = CheckPrintRange(range, records);
    if (fault != PrintRangeFault::kNone) {
        ShowError(PrintRangeMessage(fault));
        return;
    }
    if (!Ui().RunPrintSetup()) return;
    PrintWithFrameLaidOut([range] { return Ui().PrintDataList(range.first, range.last); });
}

void PrintStill() {
    if (!Ui().RunPrintSetup()) return;
    PrintWithFrameLaidOut(PrintShownStill);
}

// A graph page or the live monitor, as the view draws it.
void PrintViewPage() {
    if (!Ui().RunPrintSetup()) return;
    PrintWithFrameLaidOut([] { return Ui().PrintView(); });
}

bool ShowsMonitor() {
    return DisplayState.viewMode == kViewMonitor || DisplayState.viewMode == kViewMonitorPending;
}

}  // namespace

void PrintDisplay() {
    switch (PrintContentOf(DisplayState.lastViewCommand)) {
        case PrintContent::kDataList:
            PrintList();
            return;
        case PrintContent::kStill:
            PrintStill();
            return;
        case PrintContent::kGraph:
            PrintViewPage();
            return;
        case PrintContent::kDisplay:
            if (!ShowsMonitor()) break;
            PrintViewPage();
            return;
    }
    Ui().ShowBox(kNothingToPrintText, "", BoxIcon::Information);
}

void PrintWithFrameLaidOut(const std::function<bool()>& print) {
    DisplayState.printing = 1;
    LayOutFrameNow();
    const bool printed = print();
    DisplayState.printing = 0;
    LayOutFrameNow();
    if (!printed) ShowError(kPrintFailedText);
}

}  // namespace tav
