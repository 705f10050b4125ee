/*
 * Prints the view's current display on one printer page: the shown graph page, or the live monitor
 * page or its four-page overview. PrintViewPage picks the content from the last view command and
 * builds its print mapping from the printer resolution and print flag. It then opens the painter
 * and hands it to PrintGraph or PrintMonitor. Each of these fits its logical page to the paper
 * through PlaceOnPrinter and draws through a QPainterSurface in the printed palette.
 */
#include "shell/qt/view_printing.h"

#include <QPainter>
#include <QPrinter>

#include "config/site_record.h"
#include "review/graph_page.h"
#include "review/graph_places.h"
#include "review/graph_settings.h"
#include "review/monitor_file.h"
#include "review/monitor_pages.h"
#include "review/monitor_panels.h"
#include "review/monitor_trends.h"
#include "review/print_mapping.h"
#include "review/qt/printed_page.h"
#include "review/qt/qpainter_surface.h"
#include "review/record_store.h"
#include "state/display_state.h"
#include "state/live_data.h"
#include "state/review_state.h"

namespace tav::qt {
namespace {

// How far a graph page reaches in logical units: the plots end at x 4000
// with the "【Km】" mark after them, the second footer line at y 2480.
constexpr int kGraphFarX = 4200;
constexpr int kGraphFarY = 2560;

void PrintGraph(QPainter& painter, QPrinter& printer, const PrintMapping& mapping) {
    ApplyPlacement(painter, PlaceOnPrinter(printer, mapping, kGraphFarX, kGraphFarY));
    QPainterSurface surface(painter, PaletteUse::Printed);
    // The Kp graph when the last view command was the Kp graph, otherwise the time graph; the
    // shown page index selects its page.
    const GraphKind kind =
        DisplayState.lastViewCommand == kViewKpGraph ? GraphKind::Kp : GraphKind::Time;
    DrawGraphPage(surface, CurrentGraphView(kind, DisplayState.pageIndex), currentSite, DataRecords,
                  ReviewState.recordCount);
}

// The page shown, or the four pages side by side as the overview shows them.
void PrintMonitor(QPainter& painter, QPrinter& printer, const PrintMapping& mapping) {
    const int shown = monitorFile.Page();
    const bool overview = shown == kMonitorOverviewPage;
    // In the overview the printed area is two pages wide and two pages high, so the placement fits
    // the whole 2×2 grid to the paper.
    const int across = overview ? 2 : 1;
    const PrintPlacement placement =
        PlaceOnPrinter(printer, mapping, kMonitorPageWidth * across, kMonitorPageHeight * across);
    // Values and trend history are taken once, so every page of the overview shows the same
    // moment.
    const ChannelValues values = LiveData.Snapshot().values;
    const TrendHistory history = TakeTrendHistory();
    QPainterSurface surface(painter, PaletteUse::Printed);
    for (int page = 0; page < kMonitorPageCount; ++page) {
        if (!overview && page != shown) continue;
        // The placement is applied again before each page and before its translation: in the
        // overview page 1 is then moved by one page width, and page 3 by one page width and one
        // page height.
        ApplyPlacement(painter, placement);
        if (overview) {
            painter.translate(page % 2 * kMonitorPageWidth, page / 2 * kMonitorPageHeight);
        }
        DrawMonitorPage(surface, page, values, history);
    }
}

}  // namespace

bool PrintViewPage(QPrinter& printer) {
    const PrintContent content = PrintContentOf(DisplayState.lastViewCommand);
    const PrintMapping mapping =
        MakePrintMapping(content, systemSettings.printerDpi, systemSettings.printFlag);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    if (content == PrintContent::kGraph) {
        PrintGraph(painter, printer, mapping);
    } else {
        PrintMonitor(painter, printer, mapping);
    }
    return painter.end();
}

}  // namespace tav::qt
