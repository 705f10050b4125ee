#pragma once

#include <optional>

#include "review/draw_surface.h"
#include "review/graph_places.h"
#include "review/record_store.h"

// A channel's values drawn across a graph's plot, read from the record
// store in place. A missing value lifts the pen; the next present value
// starts a new stretch.

namespace tav {

// A channel's scale on the value axis.
struct ValueScale {
    int minimum = 0, maximum = 0;
};

// The height of `value` on the plot whose top is `top`, clamped into the
// scale; none for a missing value or a scale whose maximum is not above its
// minimum.
std::optional<int> CurveY(double value, int top, const ValueScale& scale);

// The curve of `channel` from the first `count` records over `range`, on
// the plot whose top is `top`.
void DrawCurve(DrawSurface& surface, const RecordStore& store, int count, int channel,
               const GraphRange& range, int top, const ValueScale& scale, int colour);

}  // namespace tav
