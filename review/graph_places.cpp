/*
 * Gives each record its x on a graph's plot and hands the record and its x to a visitor. Time
 * graphs place records by time of day and spread records that share a second by tenths. Records
 * outside a time range are reported as kOutsideRange, so a curve lifts its pen there. KP graphs
 * place records by the KP channel's value and skip records outside the range or without a KP.
 */
#include "review/graph_places.h"

#include <algorithm>
#include <cmath>

#include "review/graph_layout.h"
#include "review/graph_ranges.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// Tenths of a second between records sharing a second: the interval code,
// or one tenth when the code is not known.
int TenthsPerRecord(int intervalCode) {
    // Example: code 5 puts records of one second 0.5 s apart, and code 0 or 12 puts them 0.1 s
    // apart.
    return intervalCode >= 1 && intervalCode <= 10 ? intervalCode : 1;
}

bool SameSecond(const ClockTime& a, const ClockTime& b) {
    // Month and year are not compared.
    return a.second == b.second && a.minute == b.minute && a.hour == b.hour && a.day == b.day;
}

void ForEachTimeX(const RecordStore& store, int count, int origin, int span,
                  const std::function<void(int n, int x)>& visit) {
    span = DrawnTimeSpan(span);
    const int step = TenthsPerRecord(store.intervalCode());
    int inSecond = 0;
    for (int n = 0; n < count; ++n) {
        // inSecond counts the earlier records in the same second, and it restarts at 0 with each
        // new second.
        inSecond = n > 0 && SameSecond(store.Time(n), store.Time(n - 1)) ? inSecond + 1 : 0;
        const int seconds = SecondsIntoRange(TimeOfDay(store.Time(n)), origin, span);
        if (seconds < 0)
            visit(n, kOutsideRange);
        else
            visit(n, TimeCurveX(seconds, std::min(inSecond * step, 9), span));
    }
}

void ForEachKpX(const RecordStore& store, int count, int kpChannel, int origin, int span,
                const std::function<void(int n, int x)>& visit) {
    // An invalid KP channel or a non-positive span visits no records.
    if (kpChannel < 0 || kpChannel >= kChannelCount || span <= 0) return;
    for (int n = 0; n < count; ++n) {
        const double kp = store.Value(n, kpChannel);
        // These records are skipped rather than reported, so a KP curve is not broken where they
        // fall.
        if (IsMissing(kp) || kp - origin < 0 || kp - origin >= span) continue;
        visit(n, KpCurveX(kp - origin, span));
    }
}

}  // namespace

int TimeCurveX(int seconds, int tenths, int span) {
    // Example: span 3600, 1800 s and 5 tenths give 200 + lround(18005 × 3800 / 36000) = 200 + 1901
    // = 2101.
    return kPlotLeft +
           static_cast<int>(std::lround((10.0 * seconds + tenths) * kPlotWidth / (10.0 * span)));
}

int KpCurveX(double kp, int span) {
    return kPlotLeft + static_cast<int>(std::lround(kp * kPlotWidth / span));
}

void ForEachRecordX(const RecordStore& store, int count, const GraphRange& range,
                    const std::function<void(int n, int x)>& visit) {
    // The count is cut to the records stored, so no visit reads past the store.
    count = std::min(count, store.Count());
    if (range.kind == GraphKind::Time)
        ForEachTimeX(store, count, range.origin, range.span, visit);
    else
        ForEachKpX(store, count, range.kpChannel, range.origin, range.span, visit);
}

}  // namespace tav
