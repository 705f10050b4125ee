#pragma once

#include "recording/record_line.h"
#include "review/draw_surface.h"
#include "review/monitor_trends.h"

// The live monitor: one of the four pages configured in the current point's
// settings (`currentSite.tail`), or all four at once.

namespace tav {

// A numeric page: for rows 0..4 of the left column (x 8) and then the right
// column (x 320), the slot's channel as a value panel at row × 58 + 16. An
// empty slot leaves its row empty; channel 0 in row 0 or 1 is the wind
// rose, which takes that row and the three below it.
void DrawNumericPage(DrawSurface& surface, const std::array<uint8_t, 10>& slots,
                     const ChannelValues& values);

// Page `page` (0..3) on its ground, numeric or graph by its page flag.
void DrawMonitorPage(DrawSurface& surface, int page, const ChannelValues& values,
                     const TrendHistory& history);

// The mapping of the four-page overview: its 1248 × 624 units fitted into
// `width` × `height` device units, shifted so that page `page` (0..3) lies
// at its quarter.
SurfaceMapping OverviewMapping(int page, int width, int height);

// The monitor as `shown` (0..3 a page at 1:1, 4 the overview fitted into
// `width` × `height`): sets the mappings and draws every page shown.
void DrawMonitor(DrawSurface& surface, int shown, int width, int height,
                 const ChannelValues& values, const TrendHistory& history);

}  // namespace tav
