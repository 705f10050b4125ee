/*
 * Builds the time and KP ranges the graphs are drawn over from the loaded records, and places a
 * time of day within a time range. The prepare functions clamp the record count to the store.
 * SecondsIntoRange reads a stored range through DrawnTimeSpan, so a span of 0 or less draws a
 * whole day.
 */
#include "review/graph_ranges.h"

#include <algorithm>
#include <cmath>

#include "state/missing_value.h"

namespace tav {
namespace {

// Ten minutes in seconds; a time range starts and ends on these steps.
constexpr int kRangeStep = 600;

int RoundedDown(int seconds) { return seconds / kRangeStep * kRangeStep; }

}  // namespace

int TimeOfDay(const ClockTime& t) { return t.hour * 3600 + t.minute * 60 + t.second; }

TimeRange PrepareTimeRange(const RecordStore& store, int count) {
    count = std::min(count, store.Count());
    if (count <= 0) return {};
    const int origin = RoundedDown(TimeOfDay(store.Time(0)));
    // Example: a first record at 08:07:30 (29250) gives origin 28800; a last one at 08:43:10
    // (31390) rounds to 31200 and ends at 31800, a span of 3000.
    const int end = RoundedDown(TimeOfDay(store.Time(count - 1))) + kRangeStep;
    int span = end - origin;
    // Example: a drive from 23:55 to 00:05 gives origin 85800 and end 600; the span of −85200 plus
    // a day is 1200.
    if (span < 1) span += kSecondsPerDay;
    return {origin, span};
}

KpRange PrepareKpRange(const RecordStore& store, int count, int kpChannel) {
    count = std::min(count, store.Count());
    if (kpChannel < 0 || kpChannel >= kChannelCount) return {};
    int first = 0;
    while (first < count && store.Value(first, kpChannel) == kMissingValue) ++first;
    int last = count - 1;
    while (last > first && store.Value(last, kpChannel) == kMissingValue) --last;
    // When every record lacks a KP, first reaches count; the loop above then stops at once because
    // last is below first.
    if (first >= count) return {};
    const double a = std::floor(store.Value(first, kpChannel));
    const double b = std::floor(store.Value(last, kpChannel));
    const int origin = static_cast<int>(std::min(a, b));
    // Example: a first KP of 12.34 and a last of 10.7 floor to 12 and 10, giving origin 10 and
    // span 3.
    return {origin, static_cast<int>(std::max(a, b)) + 1 - origin};
}

int DrawnTimeSpan(int span) { return span > 0 ? span : kSecondsPerDay; }

int SecondsIntoRange(int timeOfDay, int origin, int span) {
    span = DrawnTimeSpan(span);
    int t = timeOfDay - origin;
    // Example: origin 85800, span 1200 and time 300 give t = −85500; adding a day makes it 900,
    // inside the range.
    if (t < 0 && origin + span > kSecondsPerDay) t += kSecondsPerDay;
    return t >= 0 && t < span ? t : -1;
}

}  // namespace tav
