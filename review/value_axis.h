#pragma once

#include <optional>
#include <string>

#include "review/draw_surface.h"

// The value axis along a graph's left side: ticks in hundredths of the
// channel's unit from its minimum to its maximum, whole values labelled,
// the unit above; or, for the visibility channel, three decades from 10 to
// 1000.

namespace tav {

// Tick steps in hundredths of the unit, largest first; `finest` 0 when there
// are no finest ticks.
struct ValueAxisSteps {
    int major = 0, medium = 0, fine = 0, finest = 0;
    bool operator==(const ValueAxisSteps&) const = default;
};

// The steps for the scale from `minimum` to `maximum`; none when the
// maximum is not above the minimum.
std::optional<ValueAxisSteps> ChooseValueAxisSteps(int minimum, int maximum);

// The unit above the axis: "【unit】" without its blanks, or five blanks.
std::string UnitLabel(const std::string& unit);

// The axis of the graph whose plot starts at `top`. With the maximum not
// above the minimum only the unit is written.
void DrawValueAxis(DrawSurface& surface, int top, int minimum, int maximum,
                   const std::string& unit);

// The logarithmic axis: 10 at the bottom, 100 in the middle, 1000 at the top.
void DrawLogValueAxis(DrawSurface& surface, int top, const std::string& unit);

}  // namespace tav
