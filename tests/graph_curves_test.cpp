// The curves of the time and KP graphs: where a value lies on the plot, and
// the stretches drawn from the record store.

#include "review/graph_curves.h"

#include <gtest/gtest.h>

#include <vector>

#include "review/graph_layout.h"
#include "review/recording_surface.h"
#include "state/missing_value.h"

namespace tav {
namespace {

constexpr int kTop = GraphTop(0);
constexpr int kBottom = kTop + kPlotHeight;
constexpr int kValue = 1;
constexpr int kKp = 0;

class GraphCurvesTest : public ::testing::Test {
  protected:
    // Fills every slot with the missing marker before setting the value and KP slots, so any other
    // channel reads as missing.
    void Add(ClockTime t, double value, double kp = kMissingValue) {
        StoredRecord r{t, {}};
        r.values.fill(kMissingValue);
        r.values[kValue] = value;
        r.values[kKp] = kp;
        store.Append(r);
    }
    // Collects only polylines, each one stretch drawn without lifting the pen.
    std::vector<std::vector<DrawPoint>> Stretches() const {
        std::vector<std::vector<DrawPoint>> stretches;
        for (const DrawnItem& item : surface.Items())
            if (item.kind == DrawKind::Polyline) stretches.push_back(item.points);
        return stretches;
    }
    RecordStore store;
    RecordingSurface surface;
};

ClockTime At(int hour, int minute, int second) {
    return {2026,
            12,
            13,
            static_cast<int16_t>(hour),
            static_cast<int16_t>(minute),
            static_cast<int16_t>(second)};
}

TEST_F(GraphCurvesTest, ValuesAreClampedIntoTheScaleAndAFlatScaleHasNoHeights) {
    struct Case {
        double value;
        int minimum, maximum;
        std::optional<int> y;
    } cases[] = {
        {0, 0, 60, kBottom},
        {60, 0, 60, kTop},
        {30, 0, 60, kTop + 300},
        {100, 0, 60, kTop},
        {-5, 0, 60, kBottom},
        {1, 0, 3, kBottom - 200},
        {-25.5, -50, 50, kTop + 453},
        {kMissingValue, 0, 60, {}},
        {5, 5, 5, {}},
        {5, 10, 5, {}},
    };
    // y is kBottom minus (value − min) / (max − min) × 600, clamped to the plot. For example,
    // −25.5 on −50..50 is 147 up, kTop + 453, and 1 on 0..3 is 200 up. Missing values and a max
    // not above min give no height.
    for (const Case& c : cases)
        EXPECT_EQ(CurveY(c.value, kTop, {c.minimum, c.maximum}), c.y)
            << c.value << " on " << c.minimum << ".." << c.maximum;
}

TEST_F(GraphCurvesTest, ADriveOverMidnightIsDrawnToItsEnd) {
    for (int m = 0; m <= 17; ++m) {  // 23:55 to 00:12, a record a minute
        const int minute = (55 + m) % 60;
        // m runs 0..17, so the first five records are 23:55 to 23:59 and the rest 00:00 to 00:12,
        // all on the same date.
        Add(At(m < 5 ? 23 : 0, minute, 0), m);
    }
    DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Time, 85800, 1800}, kTop, {0, 20},
              2);
    const auto stretches = Stretches();
    ASSERT_EQ(stretches.size(), 1u);
    ASSERT_EQ(stretches[0].size(), 18u);
    // 85800 s is 23:50; at 3800/1800 units a second, 23:55 is 300 s in (833), midnight 600 s in
    // (1467) and 00:12 1320 s in (2987), so times after midnight count on instead of wrapping. 17
    // on 0..20 is 510 up.
    EXPECT_EQ(stretches[0].front(), (DrawPoint{833, kBottom}));        // 23:55
    EXPECT_EQ(stretches[0][5].x, 1467);                                // 00:00
    EXPECT_EQ(stretches[0].back(), (DrawPoint{2987, kBottom - 510}));  // 00:12
}

TEST_F(GraphCurvesTest, RecordsOfOneSecondAreSpreadByTheirInterval) {
    struct Case {
        int intervalCode, perSecond;
        std::vector<int> xs;  // of the first second's records
    } cases[] = {
        {1, 10, {200, 206, 213, 219, 225, 232, 238, 244, 251, 257}},  // 0.1 s apart
        {5, 2, {200, 232}},                                           // 0.5 s apart
        {-1, 3, {200, 206, 213}},  // an unknown interval: 0.1 s apart
        {10, 1, {200}},
    };
    for (const Case& c : cases) {
        store.Clear();
        surface.Clear();
        // Over 60 s a second is 63.3 units. Code 1 spreads a second's records 6.33 units apart,
        // code 5 puts them 31.7 apart, an unknown code falls back to 0.1 s and code 10 gives one a
        // second. The next second starts at 263.
        store.SetIntervalCode(c.intervalCode);
        for (int s = 0; s < 2; ++s)
            for (int k = 0; k < c.perSecond; ++k) Add(At(10, 0, s), 1);
        DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Time, 36000, 60}, kTop, {0, 2},
                  2);
        const auto stretches = Stretches();
        ASSERT_EQ(stretches.size(), 1u);
        std::vector<int> xs;
        for (int k = 0; k < c.perSecond; ++k) xs.push_back(stretches[0][k].x);
        EXPECT_EQ(xs, c.xs) << c.intervalCode;
        EXPECT_EQ(stretches[0][c.perSecond].x, 263) << c.intervalCode;  // the next second
    }
}

TEST_F(GraphCurvesTest, MissingValuesAndRecordsOutsideTheRangeLiftThePen) {
    Add(At(9, 59, 0), 1);  // before the range
    Add(At(10, 0, 0), 1);
    Add(At(10, 1, 0), 2);
    Add(At(10, 2, 0), kMissingValue);
    Add(At(10, 3, 0), 3);
    Add(At(10, 4, 0), 4);
    Add(At(10, 20, 0), 5);  // past the range: the clock was set back after it
    Add(At(10, 5, 0), 5);
    Add(At(10, 6, 0), 6);
    // At 6.33 units a second, 9:59 lies before the range and is passed, and 10:00 and 10:01 form
    // one stretch. The missing 10:02 and 10:20, past the range, each lift the pen, leaving
    // stretches from 10:03 (x 1340) and through 10:06 (x 2480). Values rise 60 units per unit.
    DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Time, 36000, 600}, kTop, {0, 10},
              2);
    const auto stretches = Stretches();
    ASSERT_EQ(stretches.size(), 3u);
    EXPECT_EQ(stretches[0], (std::vector<DrawPoint>{{200, kBottom - 60}, {580, kBottom - 120}}));
    EXPECT_EQ(stretches[1].front(), (DrawPoint{1340, kBottom - 180}));
    EXPECT_EQ(stretches[2].back(), (DrawPoint{2480, kBottom - 360}));
    // Only the records counted as loaded are drawn.
    surface.Clear();
    // With a loaded count of 3 only 9:59, 10:00 and 10:01 are looked at.
    DrawCurve(surface, store, 3, kValue, {GraphKind::Time, 36000, 600}, kTop, {0, 10}, 2);
    ASSERT_EQ(Stretches().size(), 1u);
    EXPECT_EQ(Stretches()[0].size(), 2u);
}

TEST_F(GraphCurvesTest, AFlatScaleDrawsNoCurve) {
    for (int s = 0; s < 10; ++s) Add(At(10, 0, s), s);
    DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Time, 36000, 600}, kTop, {5, 5},
              2);
    DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Kp, 12, 4, kKp}, kTop, {5, 5}, 2);
    // Neither the time nor the KP graph draws anything on the flat 5..5 scale.
    EXPECT_TRUE(surface.Items().empty());
}

TEST_F(GraphCurvesTest, TheKpCurvePassesOverRecordsOutsideItsRange) {
    Add(At(10, 0, 0), 0, 12.7);
    Add(At(10, 0, 1), 1, 11.9);  // before the range: passed over, the line goes on
    Add(At(10, 0, 2), 2, 13.5);
    Add(At(10, 0, 3), 3, kMissingValue);
    Add(At(10, 0, 4), 4, 16.0);  // the range's end is outside it
    Add(At(10, 0, 5), 5, 15.2);
    // At 950 units per km from 12, 12.7 is x 865, 13.5 is 1625 and 15.2 is 3240. 11.9, the missing
    // KP and 16.0, the range's excluded end, are passed over without breaking the line.
    DrawCurve(surface, store, store.Count(), kValue, {GraphKind::Kp, 12, 4, kKp}, kTop, {0, 10}, 1);
    const auto stretches = Stretches();
    ASSERT_EQ(stretches.size(), 1u);
    const std::vector<DrawPoint> expected = {
        {865, kBottom}, {1625, kBottom - 120}, {3240, kBottom - 300}};
    EXPECT_EQ(stretches[0], expected);
    // The last argument of DrawCurve becomes the polyline's colour.
    EXPECT_EQ(surface.Items()[0].colour, 1);
}

}  // namespace
}  // namespace tav
