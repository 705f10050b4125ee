#include "review/graph_curves.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "review/graph_layout.h"
#include "review/graph_ranges.h"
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
        if (points_.size() >= 2) surface_.Polyline(points_, colour_);
        points_.clear();
    }

  private:
    DrawSurface& surface_;
    int colour_;
    std::vector<DrawPoint> points_;
};

// Tenths of a second between records sharing a second: the interval code,
// or one tenth when the code is not known.
int TenthsPerRecord(int intervalCode) {
    return intervalCode >= 1 && intervalCode <= 10 ? intervalCode : 1;
}

bool SameSecond(const ClockTime& a, const ClockTime& b) {
    return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day;
}

}  // namespace

std::optional<int> CurveY(double value, int top, const ValueScale& scale) {
    const int range = scale.maximum - scale.minimum;
    if (IsMissing(value) || range <= 0) return std::nullopt;
    const double v =
        std::clamp(value, static_cast<double>(scale.minimum), static_cast<double>(scale.maximum));
    return top + kPlotHeight -
           static_cast<int>(std::lround((v - scale.minimum) * kPlotHeight / range));
}

int TimeCurveX(int seconds, int tenths, int span) {
    return kPlotLeft +
           static_cast<int>(std::lround((10.0 * seconds + tenths) * kPlotWidth / (10.0 * span)));
}

int KpCurveX(double kp, int span) {
    return kPlotLeft + static_cast<int>(std::lround(kp * kPlotWidth / span));
}

void DrawTimeCurve(DrawSurface& surface, const RecordStore& store, int count, int channel, int top,
                   int origin, int span, const ValueScale& scale, int colour) {
    if (channel < 0 || channel >= kChannelCount) return;
    count = std::min(count, store.Count());
    span = DrawnTimeSpan(span);
    const int step = TenthsPerRecord(store.intervalCode());
    Stretches curve(surface, colour);
    int inSecond = 0;
    for (int n = 0; n < count; ++n) {
        inSecond = n > 0 && SameSecond(store.Time(n), store.Time(n - 1)) ? inSecond + 1 : 0;
        const int seconds = SecondsIntoRange(TimeOfDay(store.Time(n)), origin, span);
        const std::optional<int> y = CurveY(store.Value(n, channel), top, scale);
        if (seconds < 0 || !y) {
            curve.Lift();
            continue;
        }
        const int tenths = std::min(inSecond * step, 9);
        curve.Add({TimeCurveX(seconds, tenths, span), *y});
    }
}

void DrawKpCurve(DrawSurface& surface, const RecordStore& store, int count, int channel,
                 int kpChannel, int top, int origin, int span, const ValueScale& scale,
                 int colour) {
    if (channel < 0 || channel >= kChannelCount || kpChannel < 0 || kpChannel >= kChannelCount ||
        span <= 0)
        return;
    count = std::min(count, store.Count());
    Stretches curve(surface, colour);
    for (int n = 0; n < count; ++n) {
        const double kp = store.Value(n, kpChannel);
        if (IsMissing(kp) || kp - origin < 0 || kp - origin >= span) continue;
        const std::optional<int> y = CurveY(store.Value(n, channel), top, scale);
        if (!y) {
            curve.Lift();
            continue;
        }
        curve.Add({KpCurveX(kp - origin, span), *y});
    }
}

}  // namespace tav
