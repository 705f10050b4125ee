#pragma once

#include <array>
#include <cstdint>

#include "comm/value_history.h"
#include "recording/record_line.h"
#include "review/draw_surface.h"

// The graph page of the monitor: the last ten minutes of up to three
// channels as trend curves over a ten-minute ring indexed by the clock.

namespace tav {

// A copy of the value history and the index of its latest record (−1 when
// none has been stored).
struct TrendHistory {
    std::array<ChannelValues, kHistorySeconds> entries;
    int current = -1;
};
TrendHistory TakeTrendHistory();

inline constexpr int kTrendBandHeight = 80;
inline constexpr int kTrendPlotLeft = 77;    // first history point
inline constexpr int kTrendPlotWidth = 542;  // the ten minutes
inline constexpr int kTrendTop = 37;
inline constexpr int kTrendBottom = 281;

// The base line of trend i (0..2).
int TrendBase(int i);

// The x of history index j (0..599).
int TrendX(int j);

// The height above its band's base at which `value` of channel `ch` is
// drawn, or −1 when it is drawn nowhere: a missing value, a direction
// without a sector, or a channel whose maximum is not above its minimum.
// Directions (output format 7) go by sector from 0 at NNE to the full band
// at N, so north lies at the top of the band; other values are clamped into
// the channel's minimum..maximum.
int TrendHeight(double value, int ch);

// The page: frame, the three channels' scales and names, the plot with its
// minute ticks and band lines, the curves up to the latest record with a
// gap just ahead of it, each channel's latest value and the cursor at the
// latest record. `extra` are the page's three trend bytes.
void DrawTrendPage(DrawSurface& surface, const std::array<uint8_t, 3>& extra,
                   const TrendHistory& history);

}  // namespace tav
