// The ranges of the time and KP graphs: prepared from the loaded records,
// and where a record's second falls in a range.

#include "review/graph_ranges.h"

#include <gtest/gtest.h>

#include <vector>

#include "state/missing_value.h"

namespace tav {
namespace {

StoredRecord RecordAt(int hour, int minute, int second, double kp = kMissingValue) {
    StoredRecord r{{2026, 12, 13, static_cast<int16_t>(hour), static_cast<int16_t>(minute),
                    static_cast<int16_t>(second)},
                   {}};
    r.values.fill(kMissingValue);
    r.values[0] = kp;
    return r;
}

RecordStore StoreOf(const std::vector<StoredRecord>& records) {
    RecordStore store;
    for (const StoredRecord& r : records) store.Append(r);
    return store;
}

TEST(GraphRangesTest, TheTimeRangeRunsInTenMinuteStepsAndOverMidnight) {
    struct Case {
        StoredRecord first, last;
        TimeRange range;
    } cases[] = {
        {RecordAt(10, 3, 20), RecordAt(10, 41, 5), {36000, 3000}},
        {RecordAt(23, 55, 0), RecordAt(0, 12, 0), {85800, 1800}},
        {RecordAt(23, 55, 0), RecordAt(24, 0, 1), {85800, 1200}},  // relabelled first seconds
        {RecordAt(24, 0, 0), RecordAt(0, 12, 0), {86400, 1200}},
        {RecordAt(10, 0, 0), RecordAt(10, 0, 0), {36000, 600}},
    };
    for (const Case& c : cases) {
        const RecordStore store = StoreOf({c.first, c.last});
        EXPECT_EQ(PrepareTimeRange(store, 2), c.range) << c.first.time.hour;
    }
    EXPECT_EQ(PrepareTimeRange(RecordStore{}, 0), (TimeRange{0, kSecondsPerDay}));
    // Only the records counted as loaded are used.
    const RecordStore store = StoreOf({RecordAt(8, 0, 0), RecordAt(9, 0, 0), RecordAt(12, 0, 0)});
    EXPECT_EQ(PrepareTimeRange(store, 2), (TimeRange{28800, 4200}));
}

TEST(GraphRangesTest, TheKpRangeCoversTheDriveInWholeKilometresEitherWay) {
    struct Case {
        double first, last;
        KpRange range;
    } cases[] = {
        {12.7, 15.2, {12, 4}},
        {15.2, 12.7, {12, 4}},
        {-2.7, -0.3, {-3, 3}},
        {5.0, 5.9, {5, 1}},
    };
    for (const Case& c : cases) {
        const RecordStore store = StoreOf(
            {RecordAt(10, 0, 0, c.first), RecordAt(10, 0, 1, 0.1), RecordAt(10, 0, 2, c.last)});
        EXPECT_EQ(PrepareKpRange(store, 3, 0), c.range) << c.first << " " << c.last;
    }
    // Records without a KP at either end are passed over.
    const RecordStore gaps = StoreOf(
        {RecordAt(10, 0, 0), RecordAt(10, 0, 1, 3.5), RecordAt(10, 0, 2, 7.2), RecordAt(10, 0, 3)});
    EXPECT_EQ(PrepareKpRange(gaps, 4, 0), (KpRange{3, 5}));
    EXPECT_EQ(PrepareKpRange(gaps, 4, kMissingIndex), (KpRange{0, 1}));
}

TEST(GraphRangesTest, ARecordLiesInTheRangeFromItsOriginIncludingTheNextDay) {
    struct Case {
        int timeOfDay, origin, span, seconds;
    } cases[] = {
        {36200, 36000, 3000, 200},
        {35999, 36000, 3000, -1},
        {38999, 36000, 3000, 2999},
        {39000, 36000, 3000, -1},  // the end of the range is outside it
        {85800 + 299, 85800, 1800, 299},
        {720, 85800, 1800, 1320},   // 00:12 after a start at 23:50
        {86401, 85800, 1800, 601},  // 24:00:01
        {1200, 85800, 1800, -1},
        {720, 36000, 3000, -1},   // a range within one day takes no
                                  // next day
        {3600, 36000, 0, 54000},  // a span of 0 is a whole day
    };
    for (const Case& c : cases)
        EXPECT_EQ(SecondsIntoRange(c.timeOfDay, c.origin, c.span), c.seconds)
            << c.timeOfDay << " in " << c.origin << "+" << c.span;
}

}  // namespace
}  // namespace tav
