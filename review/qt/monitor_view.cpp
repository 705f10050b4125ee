#include "review/qt/monitor_view.h"

#include "review/monitor_file.h"
#include "review/monitor_pages.h"
#include "review/qt/qpainter_surface.h"
#include "state/display_state.h"
#include "state/live_data.h"

namespace tav::qt {

void PaintMonitorView(QPainter& painter, QWidget& view) {
    // The overview fills the review window less its margins; before the
    // window has had a review size, the view itself.
    int width = DisplayState.reviewWidth - 12;
    int height = DisplayState.reviewHeight - 100;
    if (width <= 0 || height <= 0) {
        width = view.width();
        height = view.height();
    }
    QPainterSurface surface(painter);
    DrawMonitor(surface, monitorFile.Page(), width, height, LiveData.Snapshot().values,
                TakeTrendHistory());
    int32_t pending = kViewMonitorPending;
    DisplayState.viewMode.compare_exchange_strong(pending, kViewMonitor);
}

}  // namespace tav::qt
