#pragma once

#include "review/draw_surface.h"
#include "review/graph_places.h"
#include "review/record_store.h"

// Wind directions drawn as arrows along the top of a graph instead of a
// curve: a shaft pointing to the direction's 16-point sector with two short
// strokes, all from one point.

namespace tav {

// The ends of an arrow's three lines relative to its start, for sector
// 1..16 (16 is north, pointing up; the sectors go clockwise).
struct ArrowOffsets {
    DrawPoint shaft, left, right;
    bool operator==(const ArrowOffsets&) const = default;
};
ArrowOffsets ArrowGeometry(int sector);

// An arrow for each of the first `count` records whose direction on
// `channel` is known, spaced at least 20 units from the previous arrow, on
// the graph whose plot starts at `top`.
void DrawWindArrows(DrawSurface& surface, const RecordStore& store, int count, int channel,
                    const GraphRange& range, int top, int colour);

}  // namespace tav
