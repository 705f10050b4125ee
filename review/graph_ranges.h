#pragma once

#include "review/record_store.h"
#include "state/pc_clock.h"

// The ranges the time and KP graphs are drawn over, prepared from the loaded
// records when a graph is chosen, and where a record falls in them.

namespace tav {

inline constexpr int kSecondsPerDay = 86400;

// Seconds of the day; the relabelled first seconds of a day (hour 24) count
// on from 86 400.
int TimeOfDay(const ClockTime& t);

struct TimeRange {
    int origin = 0;             // seconds of the day
    int span = kSecondsPerDay;  // seconds
    bool operator==(const TimeRange&) const = default;
};

struct KpRange {
    int origin = 0;  // km
    int span = 1;    // km
    bool operator==(const KpRange&) const = default;
};

// From the first of `count` records' time rounded down to ten minutes to the
// last one's rounded down and ten minutes on; a drive that passes midnight
// ends on the next day. No records: the whole day from 00:00.
TimeRange PrepareTimeRange(const RecordStore& store, int count);

// From the first and the last of `count` records with a KP on `kpChannel`,
// each rounded down to whole kilometres: the lower one to the higher one
// plus 1 km, whichever way the drive ran.
KpRange PrepareKpRange(const RecordStore& store, int count, int kpChannel);

// The span drawn for a range: a span of 0 or less is a whole day.
int DrawnTimeSpan(int span);

// Seconds from `origin` of a record at `timeOfDay`, when it lies in the
// range of `span` seconds; a range that passes midnight takes the records
// after it as the next day's. −1 outside the range.
int SecondsIntoRange(int timeOfDay, int origin, int span);

}  // namespace tav
