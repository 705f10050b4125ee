/*
 * Paints the time or KP graph page in the main view and handles the right click on it.
 * InstallGraphView registers PaintGraphView and OpenGraphDialog with CTavView for both graph
 * modes. Each paint reads the shared display state (mode, page index, review size) and the record
 * store afresh. The dialog's exit code picks the follow-up action: a repaint, the print command,
 * or a clipboard copy of the view.
 */
#include "shell/qt/graph_view.h"

#include <memory>

#include "config/site_record.h"
#include "review/graph_layout.h"
#include "review/graph_settings.h"
#include "review/palette.h"
#include "review/qt/graph_dialogs.h"
#include "review/qt/qpainter_surface.h"
#include "review/record_store.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/frame_link.h"
#include "shell/qt/CTavView.h"
#include "shell/qt/view_clipboard.h"
#include "state/display_state.h"
#include "state/review_state.h"

namespace tav::qt {
namespace {

// The graph window on the review view less its margins; before the review
// size is known, on the view as it is.
SurfaceMapping ViewMapping(const QWidget& view) {
    // The mapping comes from the review size in the display state; a zero or negative width or
    // height means that size is not known yet, so the widget's own size is used instead.
    SurfaceMapping mapping =
        GraphScreenMapping(DisplayState.reviewWidth, DisplayState.reviewHeight);
    if (mapping.viewportWidth <= 0 || mapping.viewportHeight <= 0) {
        mapping.viewportWidth = view.width();
        mapping.viewportHeight = view.height();
    }
    return mapping;
}

}  // namespace

void PaintGraphView(QPainter& painter, QWidget& view) {
    const PaletteColour ground = ScreenColour(kGraphTextBackground);
    painter.fillRect(view.rect(), QColor(ground.red, ground.green, ground.blue));
    // Save and restore bracket the surface's drawing, so any painter state it sets ends with this
    // paint and does not reach the next one.
    painter.save();
    QPainterSurface surface(painter);
    surface.SetMapping(ViewMapping(view));
    // Any mode other than kViewKpGraph draws the time graph.
    const GraphKind kind = DisplayState.viewMode == kViewKpGraph ? GraphKind::Kp : GraphKind::Time;
    DrawGraphPage(surface, CurrentGraphView(kind, DisplayState.pageIndex), currentSite, DataRecords,
                  ReviewState.recordCount);
    painter.restore();
}

void OpenGraphDialog(QWidget& view) {
    const int page = DisplayState.pageIndex;
    std::unique_ptr<GraphDialog> dialog;
    if (DisplayState.viewMode == kViewKpGraph)
        dialog = std::make_unique<CDlgKpGrp>(page, &view);
    else
        dialog = std::make_unique<CDlgTmGrp>(page, &view);
    const int result = dialog->exec();
    // The dialog is destroyed before its result is acted on, so it no longer covers the view when
    // the view is repainted, printed or copied.
    dialog.reset();
    switch (result) {
        case kGraphRedrawResult:
            RepaintViewNow();
            break;
        case kGraphPrintResult:
            RunCommand(kCmdPrint);
            break;
        case kGraphCopyResult:
            CopyViewToClipboard(view);
            break;
        // Any other exit code, such as a cancel, leaves the view as it is.
        default:
            break;
    }
}

void InstallGraphView() {
    // Both graph modes share the same painter and right-click handler; the mode is read again at
    // paint and click time.
    for (int32_t mode : {kViewGraph, kViewKpGraph}) {
        CTavView::SetModePainter(mode, PaintGraphView);
        CTavView::SetRightClick(mode, OpenGraphDialog);
    }
}

}  // namespace tav::qt
