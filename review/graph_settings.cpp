/*
 * Keeps the graph settings in one shared record, builds the views drawn from it and converts the
 * dialog's text into ranges. PrepareGraphRange fills the time or KP range from the review state's
 * record count. CurrentGraphView then pairs that range with the header and footer lines.
 */
#include "review/graph_settings.h"

#include <cctype>
#include <cstdio>

#include "config/settings_sheet_forms.h"
#include "state/channel_roles.h"
#include "state/review_state.h"

namespace tav {

GraphSettingsRecord GraphSettings;

namespace {

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The caller checks that both characters are digits first.
int TwoDigits(std::string_view text, std::size_t at) {
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

void PrepareGraphRange(GraphKind kind) {
    // Only the chosen graph's range is replaced; the other one keeps its earlier value.
    const int count = ReviewState.recordCount.load();
    if (kind == GraphKind::Time)
        GraphSettings.time = PrepareTimeRange(DataRecords, count);
    else
        GraphSettings.kp = PrepareKpRange(DataRecords, count, ChannelRoles.kpChannel.load());
}

GraphView CurrentGraphView(GraphKind kind, int page) {
    GraphView view;
    view.kind = kind;
    view.page = page;
    view.origin = kind == GraphKind::Time ? GraphSettings.time.origin : GraphSettings.kp.origin;
    view.span = kind == GraphKind::Time ? GraphSettings.time.span : GraphSettings.kp.span;
    view.headers = GraphSettings.headers;
    view.footers = GraphSettings.footers;
    return view;
}

bool TurnGraphPage(int& page, bool next) {
    const int turned = next ? page + 1 : page - 1;
    if (turned < 0 || turned >= kGraphPages) return false;
    page = turned;
    return true;
}

std::string GraphTimeText(int seconds) {
    char text[8];
    // The hour is taken modulo 24, so 90000 (hour 25) shows as 01:00; seconds are dropped.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600 % 24, seconds / 60 % 60);
    return text;
}

int ReadGraphTime(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    // Trailing spaces are trimmed and exactly five characters must remain; the character at index
    // 2 is not checked.
    if (end == std::string_view::npos || end + 1 != 5) return 0;
    if (!IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[3]) || !IsDigit(text[4])) return 0;
    const int hour = TwoDigits(text, 0), minute = TwoDigits(text, 3);
    if (hour > 23 || minute > 59) return 0;
    return hour * 3600 + minute * 60;
}

TimeRange TimeRangeBetween(std::string_view start, std::string_view end) {
    const int from = ReadGraphTime(start);
    int span = ReadGraphTime(end) - from;
    // Example: a start of 23:00 and an end of 01:00 give −79200 + 86400 = 7200. Equal times give
    // 0, which DrawnTimeSpan turns into a whole day.
    if (span < 0) span += kSecondsPerDay;
    return {from, DrawnTimeSpan(span)};
}

KpRange KpRangeBetween(int start, int end) {
    const int span = end - start;
    // An end at or before the start gives 1 km.
    return {start, span > 0 ? span : 1};
}

}  // namespace tav
