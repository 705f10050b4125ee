/*
 * Draws the graph page of the monitor: up to three channels, each in its own 80-unit band, plotted
 * over the ring of past values. TakeTrendHistory takes a snapshot of the ring and its latest
 * index. DrawTrendPage then draws the frame, the scales, and the plot ground and grid. The curves,
 * readings and cursor come last so that the plot fill does not cover them. TrendBase, TrendX and
 * TrendHeight turn a band, a ring index and a value into page coordinates.
 */
#include "review/monitor_trends.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/text_codec.h"
#include "config/channel_values.h"
#include "config/field_limits.h"
#include "config/site_record.h"
#include "review/monitor_colours.h"
#include "review/monitor_panels.h"
#include "review/monitor_shapes.h"
#include "state/missing_value.h"

namespace tav {
namespace {

constexpr int kDirectionFormat = 7;
constexpr int kNorthOrigin = 16;  // the sector at the top of a direction band
constexpr int kUnitBytes = 5;

std::string Formatted(const char* format, int value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void Write(DrawSurface& surface, DrawPoint at, const std::string& text, const DrawFont& font) {
    surface.Text(at, text, font, kMonitorInk, kMonitorPanelColour, {});
}

void DrawScale(DrawSurface& surface, int i, int ch) {
    const ChannelRecord& c = currentSite.channels[ch];
    // Each band's scale sits 82 units below the previous one, with the maximum at its top, then
    // the name and unit, and the minimum at its bottom.
    const int y = 82 * i;
    Write(surface, {20, y + 39}, Formatted("%6d", c.maximum), MonitorSmallFont());
    char name[32];
    const std::string stored(TrimRight(FieldText(c.name.data(), kElementNameBytes)));
    // %6s right-aligns the name in six CP932 bytes, counted before conversion.
    std::snprintf(name, sizeof name, "%6s", stored.c_str());
    Write(surface, {8, y + 53}, Cp932ToUtf8(name), MonitorFont());
    Write(surface, {24, y + 85}, Cp932ToUtf8(TrimRight(FieldText(c.unit.data(), kUnitBytes))),
          MonitorFont());
    Write(surface, {20, y + 107}, Formatted("%6d", c.minimum), MonitorSmallFont());
}

void DrawPlot(DrawSurface& surface) {
    surface.Rectangle({76, 36}, {618, 282}, kMonitorInk);
    for (int k = 1; k <= 9; ++k) {
        // Nine ticks, numbered 1..9, split the 542-unit width into tenths. For example, k = 5
        // gives 76 + 271 = 347.
        const int x = 76 + kTrendPlotWidth * k / 10;
        surface.Line({x, 282}, {x, 286}, kMonitorInk, LineStyle::Solid);
        surface.Text({x, 287}, Formatted("%d", k), MonitorSmallFont(), kMonitorInk,
                     kMonitorPanelColour, {HorizontalAnchor::Centre, VerticalAnchor::Top});
    }
    FillBox(surface, {77, 37}, {617, 281}, kMonitorPanelColour);
    // Minor lines mark each band's middle (base − 40). The ink lines at 118 and 200 fall between
    // the bands, whose bases are 117, 199 and 281.
    for (int y : {77, 159, 241})
        surface.Line({77, y}, {617, y}, kMonitorShadowEdge, LineStyle::Solid);
    for (int y : {118, 200}) surface.Line({77, y}, {617, y}, kMonitorInk, LineStyle::Solid);
}

// The curve of channel `ch` in band i: runs of drawable points joined, the
// index just after the latest record left out.
void DrawCurve(DrawSurface& surface, int i, int ch, const TrendHistory& history) {
    // The slot after the latest is the oldest in the ring. Leaving it out stops the newest and
    // oldest points from being joined. Current 599 gives gap 0; with no record yet, nothing is
    // skipped.
    const int gap = history.current >= 0 ? (history.current + 1) % kHistorySeconds : -1;
    std::vector<DrawPoint> run;
    auto flush = [&] {
        // A lone point between gaps is dropped, because a polyline needs at least two points.
        if (run.size() >= 2) surface.Polyline(run, kMonitorSegmentEdge);
        run.clear();
    };
    for (int j = 0; j < kHistorySeconds; ++j) {
        const int height = j == gap ? -1 : TrendHeight(history.entries[j][ch], ch);
        if (height < 0) {
            flush();
            continue;
        }
        run.push_back({TrendX(j), TrendBase(i) - height});
    }
    flush();
}

}  // namespace

TrendHistory TakeTrendHistory() {
    TrendHistory history;
    history.current = LastHistoryIndex();
    for (int j = 0; j < kHistorySeconds; ++j) history.entries[j] = HistoryAt(j);
    return history;
}

int TrendBase(int i) { return 117 + 82 * i; }

int TrendX(int j) {
    // Spreads the ring's indices over 542 units. For example, j = 300 gives 77 + 271 = 348.
    return kTrendPlotLeft + static_cast<int>(std::lround(static_cast<double>(j) * kTrendPlotWidth /
                                                         kHistorySeconds));
}

int TrendHeight(double value, int ch) {
    if (IsMissing(value) || ch < 0 || ch >= kChannelCount) return -1;
    const ChannelRecord& c = currentSite.channels[ch];
    if (c.outputFormat == kDirectionFormat) {
        const int sector = DirectionSector(value);
        if (sector == kNoSector) return -1;
        // This reduces to (sector + 15) % 16; the added 16 keeps the operand non-negative. Sector
        // 1 gives 0, and sector 16 gives 15, the full 80. Sector 8 gives 7, and 80 × 7 / 15 = 37
        // by integer division.
        const int s = (sector - kNorthOrigin + 15 + 16) % 16;
        return kTrendBandHeight * s / 15;
    }
    // Rules out a zero or negative span before dividing by it.
    if (c.maximum <= c.minimum) return -1;
    // Clamping puts out-of-range values on the band's edge. With minimum 0 and maximum 100, a
    // value of 25 gives 20 and a value of 150 gives 80.
    const double v =
        std::clamp(value, static_cast<double>(c.minimum), static_cast<double>(c.maximum));
    return static_cast<int>(
        std::lround(kTrendBandHeight * (v - c.minimum) / (c.maximum - c.minimum)));
}

void DrawTrendPage(DrawSurface& surface, const std::array<uint8_t, 3>& extra,
                   const TrendHistory& history) {
    RaisedPanel(surface, {0, 16}, {621, 300});
    for (int i = 0; i < 3; ++i) {
        const int ch = MonitorSlotChannel(extra[i]);
        if (ch >= 0) DrawScale(surface, i, ch);
    }
    DrawPlot(surface);
    for (int i = 0; i < 3; ++i) {
        const int ch = MonitorSlotChannel(extra[i]);
        if (ch < 0) continue;
        DrawCurve(surface, i, ch, history);
        if (history.current >= 0) {
            const std::string value = FormatChannelValue(history.entries[history.current][ch], ch);
            // Drops the formatted value's first character and writes the rest 45 units above the
            // band's base.
            Write(surface, {8, TrendBase(i) - 45}, value.substr(1), MonitorSmallFont());
        }
    }
    if (history.current >= 0) {
        // The cursor is placed on the same ring scale as the curve.
        const int x = 76 + static_cast<int>(std::lround(static_cast<double>(history.current) *
                                                        kTrendPlotWidth / kHistorySeconds));
        surface.Line({x, kTrendTop}, {x, kTrendBottom}, kMonitorSegmentEdge, LineStyle::Solid);
    }
}

}  // namespace tav
