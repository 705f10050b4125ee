/*
 * Moves the page word of monitorFile by one within 0..4, and saves the file after each turn.
 */
#include "review/monitor_paging.h"

#include "review/monitor_file.h"

namespace tav {

bool CanTurnMonitorPage(bool next) {
    const int page = monitorFile.Page();
    // Next stops at the overview, 4, and previous stops at page 0.
    return next ? page < kMonitorOverviewPage : page > 0;
}

bool TurnMonitorPage(bool next) {
    if (!CanTurnMonitorPage(next)) return false;
    monitorFile.words[0] = static_cast<int16_t>(monitorFile.Page() + (next ? 1 : -1));
    SaveMonitorFile();
    return true;
}

}  // namespace tav
