/*
 * Turns a channel's values into polylines on a graph's plot. Each record's x comes from
 * ForEachRecordX and its y from CurveY. A Stretches object collects consecutive points and draws
 * them as one polyline whenever the pen is lifted. A missing value or a record outside the range
 * lifts the pen, and the destructor draws the last stretch.
 */
#include "review/graph_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "review/graph_layout.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// The stretches of one curve: points join until the pen is lifted.
class Stretches {
  public:
    Stretches(DrawSurface& surface, int colour) : surface_(surface), colour_(colour) {}
    ~Stretches() { Lift(); }
    void Add(DrawPoint p) { points_.push_back(p); }
    void Lift() {
        // A lone point is dropped, because a stretch needs two points to make a line.
        if (points_.size() >= 2) surface_.Polyline(points_, colour_);
        points_.clear();
    }

  private:
    DrawSurface& surface_;
    int colour_;
    std::vector<DrawPoint> points_;
};

}  // namespace

std::optional<int> CurveY(double value, int top, const ValueScale& scale) {
    const int range = scale.maximum - scale.minimum;
    if (IsMissing(value) || range <= 0) return std::nullopt;
    // Clamping keeps values beyond the scale on the plot's top or bottom edge.
    const double v =
        std::clamp(value, static_cast<double>(scale.minimum), static_cast<double>(scale.maximum));
    // Example: scale 0..100, value 25 and top 100 give 100 + 600 − lround(25 × 600 / 100) = 550.
    return top + kPlotHeight -
           static_cast<int>(std::lround((v - scale.minimum) * kPlotHeight / range));
}

void DrawCurve(DrawSurface& surface, const RecordStore& store, int count, int channel,
               const GraphRange& range, int top, const ValueScale& scale, int colour) {
    // A channel index outside the table draws nothing.
    if (channel < 0 || channel >= kChannelCount) return;
    Stretches curve(surface, colour);
    ForEachRecordX(store, count, range, [&](int n, int x) {
        const std::optional<int> y = CurveY(store.Value(n, channel), top, scale);
        if (x == kOutsideRange || !y)
            curve.Lift();
        else
            curve.Add({x, *y});
    });
}

}  // namespace tav
