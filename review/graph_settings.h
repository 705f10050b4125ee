#pragma once

#include <array>
#include <string>
#include <string_view>

#include "review/graph_page.h"
#include "review/graph_ranges.h"

// What the time and KP graphs are drawn with for the program's run: the
// ranges, prepared when a graph is chosen and changed in the graph dialogs,
// and the header and footer lines. User-interface thread only.

namespace tav {

struct GraphSettingsRecord {
    TimeRange time;
    KpRange kp;
    std::array<std::string, 2> headers;  // UTF-8; the first is also the KP CSV's title
    std::array<std::string, 2> footers;
    std::string kpCsvFile;  // the CSV last written by the KP conversion; empty when none

    void Reset() { *this = GraphSettingsRecord{}; }
};

extern GraphSettingsRecord GraphSettings;

// Prepares the range of a graph from the records loaded now.
void PrepareGraphRange(GraphKind kind);

// What page `page` of a graph is drawn with.
GraphView CurrentGraphView(GraphKind kind, int page);

// Moves `page` to the previous or the next of the graph pages; false,
// leaving it, at either end.
bool TurnGraphPage(int& page, bool next);

// The time of day as the graph dialog shows it, "hh:mm" (the hour within
// the day).
std::string GraphTimeText(int seconds);

// A time typed in the graph dialog: two-digit hour 0..23, any one
// separator, two-digit minute 0..59; anything else reads as 00:00. Seconds
// of the day.
int ReadGraphTime(std::string_view text);

// The time range between the dialog's start and end times: an end before
// the start lies on the next day, an end equal to it a whole day on.
TimeRange TimeRangeBetween(std::string_view start, std::string_view end);

// The KP range between the dialog's start and end kilometres: at least 1 km.
KpRange KpRangeBetween(int start, int end);

}  // namespace tav
