/*
 * Turns wind directions into short arrows along a graph's top. ArrowGeometry converts a 16-point
 * sector into three line ends measured from one start point. DrawWindArrows places one arrow per
 * record and drops any arrow closer than kArrowSpacing to the last one drawn.
 */
#include "review/wind_arrows.h"

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "config/channel_values.h"

namespace tav {
namespace {

constexpr int kShaftLength = 60;
constexpr int kStrokeLength = 13;
constexpr int kArrowSpacing = 20;
constexpr int kArrowDepth = 120;  // below the top of the plot

DrawPoint Offset(double degrees, int length) {
    // Angles run clockwise from up and y is negated: 90 degrees gives (length, 0), and 0 degrees
    // gives (0, −length).
    const double a = degrees * std::numbers::pi / 180.0;
    return {static_cast<int>(std::lround(length * std::sin(a))),
            static_cast<int>(std::lround(-length * std::cos(a)))};
}

DrawPoint Plus(DrawPoint a, DrawPoint b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

ArrowOffsets ArrowGeometry(int sector) {
    // Sector 16 wraps to 0 degrees. The two strokes lie 22.5 degrees to either side of the shaft.
    const double degrees = (sector % 16) * 22.5;
    return {Offset(degrees, kShaftLength), Offset(degrees - 22.5, kStrokeLength),
            Offset(degrees + 22.5, kStrokeLength)};
}

void DrawWindArrows(DrawSurface& surface, const RecordStore& store, int count, int channel,
                    const GraphRange& range, int top, int colour) {
    if (channel < 0 || channel >= kChannelCount) return;
    std::optional<int> lastX;
    ForEachRecordX(store, count, range, [&](int n, int x) {
        if (x == kOutsideRange) return;
        const int sector = DirectionSector(store.Value(n, channel));
        // A record in sector 0 draws nothing and leaves lastX unchanged.
        if (sector == 0) return;
        // Along the time axis arrows only move on; along the KP they may turn back.
        if (lastX) {
            // On a time graph, a record left of the last arrow gives a negative distance and is
            // skipped.
            const int distance = range.kind == GraphKind::Time ? x - *lastX : std::abs(x - *lastX);
            if (distance < kArrowSpacing) return;
        }
        const DrawPoint start{x, top + kArrowDepth};
        const ArrowOffsets arrow = ArrowGeometry(sector);
        surface.Line(start, Plus(start, arrow.shaft), colour, LineStyle::Solid);
        surface.Line(start, Plus(start, arrow.left), colour, LineStyle::Solid);
        surface.Line(start, Plus(start, arrow.right), colour, LineStyle::Solid);
        lastX = x;
    });
}

}  // namespace tav
