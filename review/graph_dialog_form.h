#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The graph dialogs ("KPｸﾞﾗﾌ表示" of the time graph and of the KP graph):
// the texts above and below the graphs, the scale of the three channels
// drawn on the page, and the drawn range. The form is filled from the
// program's state when the dialog opens and applied back before any of its
// buttons acts.

namespace tav {

// Seconds of the day for the time graph, whole kilometres for the KP graph.
struct GraphRange {
    int32_t origin = 0;
    int32_t span = 0;
    bool operator==(const GraphRange&) const = default;
};

struct GraphScaleRow {
    int channel = -1;  // −1: nothing drawn in this graph
    std::string name;  // the channel's element name (UTF-8)
    std::string minimum, maximum;
};

struct GraphForm {
    std::string header1, header2, footer1, footer2;
    std::array<GraphScaleRow, 3> rows;
    std::string start, end;  // "hh:mm" for the time graph, km for the KP graph
};

// The form for the three `drawn` channels (−1 for none) and `range`.
GraphForm MakeGraphForm(bool kpGraph, const std::array<int, 3>& drawn, const GraphRange& range);

// Stores the texts, each drawn channel's minimum and maximum (a field that
// is not a whole number from −32768 to 32767 keeps the stored value) and the
// range.
void ApplyGraphForm(bool kpGraph, const GraphForm& form, GraphRange& range);

// "hh:mm" (any one character between) as seconds of the day; anything
// else, or hours above 23 or minutes above 59, reads as 0.
int32_t DialogClockSeconds(std::string_view text);

// The time range from the dialog: a span of end − start, a day later when
// the end lies before the start, and a whole day when they are equal.
GraphRange TimeRangeFromDialog(std::string_view start, std::string_view end);

// The KP range from the dialog: whole kilometres; an end not beyond the
// start gives a span of 1 km.
GraphRange KpRangeFromDialog(std::string_view start, std::string_view end);

}  // namespace tav
