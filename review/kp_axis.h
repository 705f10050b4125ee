#pragma once

#include <optional>

#include "review/draw_surface.h"

// The KP graph's horizontal axis: ticks in hundredths of a kilometre from
// the range's origin, whole kilometres labelled, "【Km】" at its end.

namespace tav {

// Tick steps in hundredths of a kilometre, largest first; `finest` 0 when
// there are no finest ticks.
struct KpAxisSteps {
    int major = 0, medium = 0, fine = 0, finest = 0;
    bool operator==(const KpAxisSteps&) const = default;
};

// The steps for a span of `span` km across the plot; none when even 5 km
// are too narrow.
std::optional<KpAxisSteps> ChooseKpAxisSteps(int span);

// The axis of the graph whose plot starts at `top`, for the range from
// `origin` km over `span` km.
void DrawKpAxis(DrawSurface& surface, int top, int origin, int span);

}  // namespace tav
