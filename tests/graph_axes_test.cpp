// The axes of the time and KP graphs: the steps chosen for a range and the
// ticks, grid lines and labels drawn for it.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "review/graph_layout.h"
#include "review/kp_axis.h"
#include "review/recording_surface.h"
#include "review/time_axis.h"
#include "review/value_axis.h"

namespace tav {
namespace {

// The comment's 900 is the second graph's top edge; kBottom is the plot's lower edge, where time
// and KP axes are drawn, and the value-axis labels below show the plot is 600 units high.
constexpr int kTop = GraphTop(1);  // 900
constexpr int kBottom = kTop + kPlotHeight;

// A drawn text reduced to its anchor point and string, comparable with == so whole label lists can
// be checked at once.
struct Label {
    DrawPoint at;
    std::string text;
    bool operator==(const Label&) const = default;
};

// What an axis drew, sorted into ticks (by length), grid lines and labels.
struct AxisDrawing {
    // Keyed by tick length in units, so major, medium and fine ticks can be counted without
    // knowing their positions.
    std::map<int, int> ticksByLength;  // length → count
    std::vector<DrawnItem> ticks;
    std::vector<DrawnItem> grid;
    std::vector<Label> labels;
};

// Text items become labels at their first point, dotted lines become grid lines, and other lines
// count as ticks by their Manhattan length, which for an axis tick is just its horizontal or
// vertical extent; polylines and other kinds are dropped.
AxisDrawing Sorted(const RecordingSurface& surface) {
    AxisDrawing d;
    for (const DrawnItem& item : surface.Items()) {
        if (item.kind == DrawKind::Text) {
            d.labels.push_back({item.points[0], item.text});
        } else if (item.kind == DrawKind::Line && item.style == LineStyle::Dotted) {
            d.grid.push_back(item);
        } else if (item.kind == DrawKind::Line) {
            const DrawPoint a = item.points[0], b = item.points[1];
            ++d.ticksByLength[std::abs(b.x - a.x) + std::abs(b.y - a.y)];
            d.ticks.push_back(item);
        }
    }
    return d;
}

std::vector<std::string> Texts(const std::vector<Label>& labels) {
    std::vector<std::string> texts;
    for (const Label& l : labels) texts.push_back(l.text);
    return texts;
}

TEST(TimeAxisTest, StepsFollowTheSpan) {
    struct Case {
        int span;
        std::optional<TimeAxisSteps> steps;
    } cases[] = {
        {3000, TimeAxisSteps{120, 60, 10, 0}},  // 1 minute is only 76 units
        {86400, TimeAxisSteps{3600, 1800, 600, 0}},
        {1800, TimeAxisSteps{60, 10, 5, 0}},
        {300, TimeAxisSteps{60, 10, 5, 1}},  // 10 s are 127 units
        {7200, TimeAxisSteps{300, 60, 30, 0}},
        {120000, TimeAxisSteps{7200, 3600, 600, 0}},
        {400000, TimeAxisSteps{21600, 3600, 1200, 0}},
        {1000000, std::nullopt},
        {0, std::nullopt},
    };
    // Steps are major, medium and fine seconds plus a fourth field, which is 1 only for the 300-s
    // span, whose drawing below shows 1-s ticks. The plot is 3800 units wide (x 200 to 4000), so
    // 3000 s give 1.27 units a second. A span of zero or of 1000000 s gets no steps.
    for (const Case& c : cases) EXPECT_EQ(ChooseTimeAxisSteps(c.span), c.steps) << c.span;
}

TEST(TimeAxisTest, AFortyMinuteDriveIsMarkedEveryTwoMinutes) {
    RecordingSurface surface;
    DrawTimeAxis(surface, kTop, 36000, 3000);  // 10:00 to 10:50
    const AxisDrawing d = Sorted(surface);
    // Ticks every 10 s: 26 major, 25 medium, the other 250 fine; no 1-s ticks.
    EXPECT_EQ(d.ticksByLength, (std::map<int, int>{{40, 26}, {26, 25}, {13, 250}}));
    ASSERT_EQ(d.labels.size(), 26u);
    EXPECT_EQ(d.labels.front(), (Label{{200, kBottom + 40}, "10:00"}));
    // 120 s at 3800/3000 units a second is 152 units, so the second label sits at 200 + 152 = 352
    // and the last at 4000.
    EXPECT_EQ(d.labels[1], (Label{{352, kBottom + 40}, "10:02"}));
    EXPECT_EQ(d.labels.back(), (Label{{4000, kBottom + 40}, "10:50"}));
    // Grid lines through the plot at the major ticks only (60 s is 76 units).
    ASSERT_EQ(d.grid.size(), 26u);
    EXPECT_EQ(d.grid[1].points, (std::vector<DrawPoint>{{352, kTop}, {352, kBottom}}));
    // Every tick starts on the plot's lower edge.
    for (const DrawnItem& tick : d.ticks) EXPECT_EQ(tick.points[0].y, kBottom);
}

TEST(TimeAxisTest, ARangeOverMidnightIsLabelledOnIntoTheNextDay) {
    RecordingSurface surface;
    DrawTimeAxis(surface, kTop, 85800, 1800);  // 23:50 to 00:20
    const std::vector<std::string> labels = Texts(Sorted(surface).labels);
    ASSERT_EQ(labels.size(), 31u);
    EXPECT_EQ(labels.front(), "23:50");
    // 85800 s is 23:50; with a label every minute, the one ten minutes in is midnight, written
    // 00:00, and labels go on to 00:20.
    EXPECT_EQ(labels[10], "00:00");
    EXPECT_EQ(labels.back(), "00:20");
}

TEST(TimeAxisTest, FiveMinutesGetOneSecondTicksAndGridLinesAtTenSeconds) {
    RecordingSurface surface;
    DrawTimeAxis(surface, kTop, 36000, 300);  // five minutes: 1-s ticks, 10 s = 127 units
    const AxisDrawing d = Sorted(surface);
    // At 12.67 units a second over 300 s there are 6 minute majors, 25 other ten-second ticks, 30
    // five-second ticks and the other 240 one-second ticks, drawn 10 units long.
    EXPECT_EQ(d.ticksByLength, (std::map<int, int>{{40, 6}, {26, 25}, {13, 30}, {10, 240}}));
    // Major and 10-s ticks are wider than 120 units and get grid lines.
    EXPECT_EQ(d.grid.size(), 6u + 25u);
    EXPECT_EQ(d.labels.size(), 6u);

    RecordingSurface crowded;
    DrawTimeAxis(crowded, kTop, 0, 86400);  // a whole day: a label every hour
    // A whole day from midnight is labelled once an hour, 25 labels counting both ends.
    EXPECT_EQ(Sorted(crowded).labels.size(), 25u);
}

TEST(KpAxisTest, StepsFollowTheSpan) {
    struct Case {
        int span;
        std::optional<KpAxisSteps> steps;
    } cases[] = {
        {4, KpAxisSteps{100, 50, 10, 2}},  // 0.01 km would be 9.5 units
        {1, KpAxisSteps{100, 50, 10, 1}},
        {10, KpAxisSteps{100, 50, 10, 5}},
        {40, KpAxisSteps{100, 50, 10, 0}},
        {50, KpAxisSteps{200, 100, 20, 0}},
        {100, KpAxisSteps{500, 100, 50, 0}},
        {300, std::nullopt},
        {0, std::nullopt},
    };
    // Steps are in hundredths of a kilometre: 4 km over 3800 units is 950 units per km, so 0.01 km
    // would be 9.5 units and the fine step becomes 0.02 km, or 19 units. Spans of 300 km or zero
    // get no steps.
    for (const Case& c : cases) EXPECT_EQ(ChooseKpAxisSteps(c.span), c.steps) << c.span;
}

TEST(KpAxisTest, FourKilometresAreMarkedToTheFiftiethWithGridsAtTenthsAndHalves) {
    RecordingSurface surface;
    DrawKpAxis(surface, kTop, 12, 4);
    const AxisDrawing d = Sorted(surface);
    // From 12 to 16 km: 5 whole-km ticks, 4 halves, 32 other tenths and 160 other fiftieths; every
    // tenth or coarser mark, 95 units or more apart, gets a grid line.
    EXPECT_EQ(d.ticksByLength, (std::map<int, int>{{40, 5}, {26, 4}, {13, 32}, {10, 160}}));
    EXPECT_EQ(d.grid.size(), 5u + 4u + 32u);
    // The unit label sits just right of the plot on the axis line, and km labels fall 950 units
    // apart from x 200.
    const std::vector<Label> expected = {
        {{4040, kBottom}, "【Km】"},  {{200, kBottom + 40}, "12"},  {{1150, kBottom + 40}, "13"},
        {{2100, kBottom + 40}, "14"}, {{3050, kBottom + 40}, "15"}, {{4000, kBottom + 40}, "16"},
    };
    EXPECT_EQ(d.labels, expected);

    RecordingSurface wide;
    DrawKpAxis(wide, kTop, -10, 100);  // 5-km steps, fine ticks without grid lines
    const AxisDrawing w = Sorted(wide);
    // From -10 over 100 km the majors are 5 km apart, 21 from -10 to 90, and the grid count equals
    // them; label 0 is the unit, so the kilometre labels start at index 1.
    EXPECT_EQ(w.grid.size(), 21u);
    EXPECT_EQ(w.labels[1].text, "-10");
    EXPECT_EQ(w.labels[2].text, "-5");
}

TEST(ValueAxisTest, StepsFollowTheScale) {
    struct Case {
        int minimum, maximum;
        std::optional<ValueAxisSteps> steps;
    } cases[] = {
        {0, 60, ValueAxisSteps{1000, 500, 100, 0}},
        {-50, 50, ValueAxisSteps{2000, 1000, 200, 0}},
        {0, 2, ValueAxisSteps{100, 50, 10, 5}},  // 0.02 would be 6 units
        {0, 1, ValueAxisSteps{100, 50, 10, 2}},
        {0, 4, ValueAxisSteps{100, 50, 10, 0}},
        {0, 30, ValueAxisSteps{500, 100, 50, 0}},  // a third of a decade: medium a fifth
        {0, 600, ValueAxisSteps{10000, 5000, 1000, 0}},
        {-20000, 20000, ValueAxisSteps{1000000, 500000, 100000, 0}},
        {-32768, 32767, ValueAxisSteps{1000000, 500000, 100000, 0}},
        {5, 5, std::nullopt},
        {10, 5, std::nullopt},
    };
    // Bounds are whole units and steps are hundredths: on 0..2 the 600-unit plot gives 300 units
    // per unit, so 0.02 would be 6 units and the fine step becomes 0.05. Equal or inverted bounds
    // give no steps.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseValueAxisSteps(c.minimum, c.maximum), c.steps)
            << c.minimum << ".." << c.maximum;
}

TEST(ValueAxisTest, LabelsRunFromTheMinimumRightAlignedBesideTheTicks) {
    RecordingSurface surface;
    DrawValueAxis(surface, kTop, -50, 50, " ℃  ");
    const AxisDrawing d = Sorted(surface);
    // Across -50..50 at 6 units per unit there are 6 majors every 20, 5 medium ticks at the other
    // tens and 40 fine ticks at the remaining steps of 2.
    EXPECT_EQ(d.ticksByLength, (std::map<int, int>{{40, 6}, {20, 5}, {10, 40}}));
    // Labels end at x 160 at 20 units per character, so "-50" starts at 100 and "10" at 120. Each
    // sits 20 units above its tick, 120 units apart, and the unit text is trimmed of spaces and
    // bracketed above the plot.
    const std::vector<Label> expected = {
        {{160, kTop - 60}, "【℃】"},   {{100, kBottom - 20}, "-50"}, {{100, kBottom - 140}, "-30"},
        {{100, kBottom - 260}, "-10"}, {{120, kBottom - 380}, "10"}, {{120, kBottom - 500}, "30"},
        {{120, kBottom - 620}, "50"},
    };
    EXPECT_EQ(d.labels, expected);
    ASSERT_EQ(d.grid.size(), 6u);
    EXPECT_EQ(d.grid[1].points,
              (std::vector<DrawPoint>{{200, kBottom - 120}, {4000, kBottom - 120}}));
    // Every value tick ends on the axis line at x 200.
    for (const DrawnItem& tick : d.ticks) EXPECT_EQ(tick.points[1].x, 200);
}

TEST(ValueAxisTest, AMaximumNotAboveTheMinimumDrawsNoAxis) {
    for (int maximum : {0, -10}) {
        RecordingSurface surface;
        DrawValueAxis(surface, kTop, 0, maximum, "     ");
        const AxisDrawing d = Sorted(surface);
        EXPECT_TRUE(d.ticks.empty());
        EXPECT_TRUE(d.grid.empty());
        // With no scale only the unit text is drawn, and this all-blank one is drawn as given,
        // without brackets.
        EXPECT_EQ(d.labels, (std::vector<Label>{{{160, kTop - 60}, "     "}}));
    }
}

TEST(ValueAxisTest, TheLogarithmicAxisHasThreeDecades) {
    RecordingSurface surface;
    DrawLogValueAxis(surface, kTop, "m");
    const AxisDrawing d = Sorted(surface);
    // Three decades, 10 to 1000, each 300 units high: majors at 10, 100 and 1000, and 8 minor
    // ticks for the digits 2 to 9 in each of the two lower decades.
    EXPECT_EQ(d.ticksByLength, (std::map<int, int>{{40, 3}, {20, 16}}));
    const std::vector<Label> expected = {
        {{160, kTop - 60}, "【m】"},
        {{120, kBottom - 20}, "10"},
        {{100, kBottom - 320}, "100"},
        {{80, kBottom - 620}, "1000"},
    };
    EXPECT_EQ(d.labels, expected);
    ASSERT_EQ(d.grid.size(), 1u);
    // The single grid line marks 100, halfway up the 600-unit plot.
    EXPECT_EQ(d.grid[0].points[0].y, kTop + 300);
    // 2, 5 and 20 lie log10 of their digit into their decade.
    std::vector<int> minorYs;
    for (const DrawnItem& tick : d.ticks)
        if (tick.points[1].x - tick.points[0].x == 20)
            minorYs.push_back(kBottom - tick.points[0].y);
    ASSERT_EQ(minorYs.size(), 16u);
    // log10(2) × 300 = 90.3, rounded to 90; 50 gives 209.7, shown as 210; 200, one decade on,
    // gives 390; and 900 gives 300 + 286.3, shown as 586.
    EXPECT_EQ(minorYs[0], 90);    // 20
    EXPECT_EQ(minorYs[3], 210);   // 50
    EXPECT_EQ(minorYs[8], 390);   // 200
    EXPECT_EQ(minorYs[15], 586);  // 900
}

}  // namespace
}  // namespace tav
