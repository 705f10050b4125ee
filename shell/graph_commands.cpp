/*
 * Runs the graph commands. Showing a graph sets the view mode, prepares the range, resets to the
 * first page and lays out the frame. Paging writes the page index only when TurnGraphPage accepts
 * the step. HandlesGraphCommand and RunGraphCommand agree on which ids they take, so outside a
 * graph display the paging ids are refused and left to other hooks.
 */
#include "shell/graph_commands.h"

#include "review/graph_settings.h"
#include "shell/command_table.h"
#include "shell/frame_link.h"
#include "state/display_state.h"

namespace tav {
namespace {

bool InGraphDisplay() {
    const int32_t mode = DisplayState.viewMode;
    return mode == kViewGraph || mode == kViewKpGraph;
}

// The graph is drawn at the view's next tick, after the frame's layout for
// the graph display asked for it.
void ShowGraph(GraphKind kind) {
    // Without a loaded drive the view mode, range and page are all left as they were.
    if (!RequireLoadedDrive()) return;
    SetViewMode(kind == GraphKind::Time ? kViewGraph : kViewKpGraph);
    PrepareGraphRange(kind);
    DisplayState.pageIndex = 0;
    LayOutFrameNow();
}

void PageGraph(bool next) {
    int page = DisplayState.pageIndex;
    // TurnGraphPage works on a local copy of the page. The shared index changes only after a
    // successful turn, so at either end the page stays put and only the beep happens.
    if (!TurnGraphPage(page, next)) {
        BeepAtPageEnd();
        return;
    }
    // The page is stored narrowed to int16_t.
    DisplayState.pageIndex = static_cast<int16_t>(page);
    RepaintViewNow();
}

}  // namespace

bool RunGraphCommand(int32_t id) {
    switch (id) {
        case kCmdTimeGraph:
            ShowGraph(GraphKind::Time);
            return true;
        case kCmdKpGraph:
            ShowGraph(GraphKind::Kp);
            return true;
        case kCmdPreviousPage:
        case kCmdNextPage:
            if (!InGraphDisplay()) return false;
            PageGraph(id == kCmdNextPage);
            return true;
        default:
            return false;
    }
}

bool HandlesGraphCommand(int32_t id) {
    switch (id) {
        case kCmdTimeGraph:
        case kCmdKpGraph:
            return true;
        case kCmdPreviousPage:
        case kCmdNextPage:
            return InGraphDisplay();
        default:
            return false;
    }
}

}  // namespace tav
