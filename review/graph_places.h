#pragma once

#include <functional>

#include "review/record_store.h"

// Where the records fall across a graph's plot: against the time of day,
// the records of one second spread by the recording interval, or against
// the KP.

namespace tav {

enum class GraphKind { Time, Kp };

// The range a graph is drawn over: from `origin` (seconds of the day, or
// km) over `span` (seconds, or km); the KP graph reads the KP from
// `kpChannel`.
struct GraphRange {
    GraphKind kind = GraphKind::Time;
    int origin = 0;
    int span = 1;
    int kpChannel = 0;
};

// The x of a record `seconds` into a time range of `span` seconds, the
// records of one second spread by `tenths` (0..9).
int TimeCurveX(int seconds, int tenths, int span);

// The x of a KP `kp` km from the range's origin over `span` km.
int KpCurveX(double kp, int span);

inline constexpr int kOutsideRange = -1;

// Visits the first `count` records in order with the x each is drawn at.
// In the time graph a record outside the range is visited with
// `kOutsideRange`, so that a line drawn through the records is broken
// there; in the KP graph records outside the range, or without a KP, are
// passed over.
void ForEachRecordX(const RecordStore& store, int count, const GraphRange& range,
                    const std::function<void(int n, int x)>& visit);

}  // namespace tav
