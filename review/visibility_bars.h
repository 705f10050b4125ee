#pragma once

#include <optional>

#include "review/draw_surface.h"
#include "review/graph_places.h"
#include "review/record_store.h"

// Visibility drawn as bars hanging from the top of a graph to the value's
// height on the three-decade scale (10 at the bottom, 1000 at the top): the
// shorter the sight, the longer the bar.

namespace tav {

// The height of a visibility on the plot whose top is `top`, the value
// clamped into 10..1000; none for a missing value.
std::optional<int> VisibilityY(double value, int top);

// A bar for each of the first `count` records with a visibility on
// `channel`.
void DrawVisibilityBars(DrawSurface& surface, const RecordStore& store, int count, int channel,
                        const GraphRange& range, int top, int colour);

}  // namespace tav
