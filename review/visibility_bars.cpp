/*
 * Places visibilities on the same 300-units-per-decade scale as DrawLogValueAxis. Each record's
 * value is drawn as a vertical line from the plot's top down to that height.
 */
#include "review/visibility_bars.h"

#include <algorithm>
#include <cmath>

#include "review/graph_layout.h"
#include "state/missing_value.h"

namespace tav {

std::optional<int> VisibilityY(double value, int top) {
    if (IsMissing(value)) return std::nullopt;
    const double v = std::clamp(value, 10.0, 1000.0);
    // A value of 100 sits 300 units above the bottom; values below 10 clamp to the bottom line.
    return top + kPlotHeight - static_cast<int>(std::lround(300 * (std::log10(v) - 1)));
}

void DrawVisibilityBars(DrawSurface& surface, const RecordStore& store, int count, int channel,
                        const GraphRange& range, int top, int colour) {
    if (channel < 0 || channel >= kChannelCount) return;
    ForEachRecordX(store, count, range, [&](int n, int x) {
        const std::optional<int> y = VisibilityY(store.Value(n, channel), top);
        if (x == kOutsideRange || !y) return;
        surface.Line({x, top}, {x, *y}, colour, LineStyle::Solid);
    });
}

}  // namespace tav
