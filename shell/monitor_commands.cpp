/*
 * Provides the monitor's command hook. Handles decides whether F2 or a paging id applies now, and
 * Run does nothing for an id that Handles refuses and returns false, so the dispatcher can offer
 * it elsewhere.
 */
#include "shell/monitor_commands.h"

#include "review/monitor_paging.h"
#include "shell/command_table.h"
#include "shell/frame_link.h"
#include "state/display_state.h"

namespace tav {
namespace {

bool Handles(int32_t id) {
    switch (id) {
        case kCmdMonitorDisplay:
            // F2 is refused while the monitor, or its pending mode, is already shown.
            return !MonitorShown();
        case kCmdNextPage:
        case kCmdPreviousPage:
            // Paging is taken only while the monitor is shown, and only when a turn in that
            // direction is possible.
            return MonitorShown() && CanTurnMonitorPage(id == kCmdNextPage);
        default:
            return false;
    }
}

void ShowMonitor() {
    SetViewMode(kViewMonitor);
    SwitchToolbarNow();
    LayOutFrameNow();
    DisplayState.viewRedrawRequest = 1;
    RepaintViewNow();
}

void TurnPage(bool next) {
    // A refused turn requests no redraw and no layout.
    if (!TurnMonitorPage(next)) return;
    DisplayState.viewRedrawRequest = 1;
    LayOutFrameNow();
    RepaintViewNow();
}

bool Run(int32_t id) {
    if (!Handles(id)) return false;
    if (id == kCmdMonitorDisplay)
        ShowMonitor();
    else
        TurnPage(id == kCmdNextPage);
    return true;
}

}  // namespace

bool MonitorShown() {
    const int32_t mode = DisplayState.viewMode;
    return mode == kViewMonitor || mode == kViewMonitorPending;
}

const CommandHook kMonitorCommandHook{Handles, Run};

}  // namespace tav
