/*
 * Draws the live monitor from the current point's page settings. DrawMonitor chooses the mapping.
 * DrawMonitorPage paints a page's ground, then passes the page to the numeric or the trend drawer
 * according to the page's flag. In the overview, the same page drawer runs four times, each time
 * under a mapping shifted to its own quarter, so the four grounds tile the area.
 */
#include "review/monitor_pages.h"

#include "config/site_record.h"
#include "review/monitor_file.h"
#include "review/monitor_panels.h"

namespace tav {
namespace {

constexpr int kColumns = 2;
constexpr int kRows = 5;
constexpr int kRowPitch = 58;
constexpr int kFirstRowY = 16;
constexpr int kColumnX[kColumns] = {8, 320};
constexpr int kRoseRows = 4;

}  // namespace

void DrawNumericPage(DrawSurface& surface, const std::array<uint8_t, 10>& slots,
                     const ChannelValues& values) {
    for (int column = 0; column < kColumns; ++column) {
        const int x = kColumnX[column];
        int row = 0;
        while (row < kRows) {
            // Slots run down the left column first, so a slot's index is column × 5 + row.
            const int ch = MonitorSlotChannel(slots[column * kRows + row]);
            const DrawPoint at{x, row * kRowPitch + kFirstRowY};
            if (ch < 0) {
                ++row;
            } else if (ch == 0 && row <= 1) {
                DrawWindRosePanel(surface, at, ch, values);
                row += kRoseRows;
            } else {
                DrawValuePanel(surface, at, ch, values);
                ++row;
            }
        }
    }
}

void DrawMonitorPage(DrawSurface& surface, int page, const ChannelValues& values,
                     const TrendHistory& history) {
    if (page < 0 || page >= kMonitorPageCount) return;
    DrawMonitorPageGround(surface);
    const SiteTail& tail = currentSite.tail;
    if (tail.monitorFlags[page] != 0)
        DrawTrendPage(surface, tail.monitorExtra[page], history);
    else
        DrawNumericPage(surface, tail.monitorSlots[page], values);
}

SurfaceMapping OverviewMapping(int page, int width, int height) {
    // For example, page 3 (page % 2 = 1, page / 2 = 1) gets the offsets −624 and −312.
    return {-kMonitorPageWidth * (page % 2),
            -kMonitorPageHeight * (page / 2),
            2 * kMonitorPageWidth,
            2 * kMonitorPageHeight,
            0,
            0,
            width,
            height};
}

void DrawMonitor(DrawSurface& surface, int shown, int width, int height,
                 const ChannelValues& values, const TrendHistory& history) {
    if (shown == kMonitorOverviewPage) {
        for (int page = 0; page < kMonitorPageCount; ++page) {
            surface.SetMapping(OverviewMapping(page, width, height));
            DrawMonitorPage(surface, page, values, history);
        }
        return;
    }
    // If shown is outside 0..4, this 1:1 mapping is still set, but DrawMonitorPage then draws
    // nothing.
    surface.SetMapping(
        {0, 0, kMonitorPageWidth, kMonitorPageHeight, 0, 0, kMonitorPageWidth, kMonitorPageHeight});
    DrawMonitorPage(surface, shown, values, history);
}

}  // namespace tav
