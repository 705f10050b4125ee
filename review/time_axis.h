#pragma once

#include <optional>

#include "review/draw_surface.h"

// The time graph's horizontal axis: ticks at round times of the day, the
// larger ones labelled "hh:mm", with dotted grid lines through the plot
// where the steps are wide.

namespace tav {

// Tick steps in seconds, largest first; `finest` is 1 when one-second ticks
// are drawn, else 0.
struct TimeAxisSteps {
    int major = 0, medium = 0, fine = 0, finest = 0;
    bool operator==(const TimeAxisSteps&) const = default;
};

// The steps for a span of `span` seconds across the plot; none when even
// six hours are too narrow to label.
std::optional<TimeAxisSteps> ChooseTimeAxisSteps(int span);

// The axis of the graph whose plot starts at `top`, for the range from
// `origin` (seconds of the day) over `span` seconds.
void DrawTimeAxis(DrawSurface& surface, int top, int origin, int span);

}  // namespace tav
