// The marks drawn on graphs instead of curves or under the KP axis: wind
// arrows, visibility bars and the labelled KP anchors.

#include <gtest/gtest.h>

#include <vector>

#include "review/graph_layout.h"
#include "review/kp_markers.h"
#include "review/recording_surface.h"
#include "review/visibility_bars.h"
#include "review/wind_arrows.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// kMark is the slot read as wind direction or visibility, kKp the slot read as the kilometre post.
constexpr int kTop = GraphTop(2);  // 1700
constexpr int kBottom = kTop + kPlotHeight;
constexpr int kMark = 3;
constexpr int kKp = 0;

class GraphMarksTest : public ::testing::Test {
  protected:
    void Add(int second, double value, double kp = kMissingValue) {
        // Splits the second count into minutes and seconds past 10:00, so seconds up to 3599 stay
        // within one hour.
        StoredRecord r{{2026, 12, 13, 10, static_cast<int16_t>(second / 60),
                        static_cast<int16_t>(second % 60)},
                       {}};
        r.values.fill(kMissingValue);
        r.values[kMark] = value;
        r.values[kKp] = kp;
        store.Append(r);
    }
    // The start of each arrow: the shared first point of three lines.
    std::vector<DrawPoint> ArrowStarts() const {
        std::vector<DrawPoint> starts;
        const auto& items = surface.Items();
        // Each arrow is three lines, so every third item begins a new one.
        for (std::size_t i = 0; i < items.size(); i += 3) starts.push_back(items[i].points[0]);
        return starts;
    }
    RecordStore store;
    RecordingSurface surface;
};

TEST_F(GraphMarksTest, ArrowsPointToTheirSectorClockwiseFromNorth) {
    struct Case {
        int sector;
        ArrowOffsets offsets;
    } cases[] = {
        {16, {{0, -60}, {-5, -12}, {5, -12}}},
        {2, {{42, -42}, {5, -12}, {12, -5}}},
        {4, {{60, 0}, {12, -5}, {12, 5}}},
        {8, {{0, 60}, {5, 12}, {-5, 12}}},
    };
    // The offsets are added to the arrow's start: one 60 long, two about 13 long. Sector 16 points
    // up (north, negative y), 4 east, 8 south, and 2 at 45°, where 60/√2 ≈ 42 on each axis.
    for (const Case& c : cases) EXPECT_EQ(ArrowGeometry(c.sector), c.offsets) << c.sector;
}

TEST_F(GraphMarksTest, ArrowsAreSpacedAlongTheTimeAndSkipUnknownDirections) {
    for (int s = 0; s < 12; ++s) Add(s, s == 4 ? kMissingValue : 90.0);
    // A direction of 90 is drawn east.
    DrawWindArrows(surface, store, store.Count(), kMark, {GraphKind::Time, 36000, 600}, kTop, 1);
    // A second is 6.33 units: arrows at least 20 apart, the one at 4 s has no direction.
    EXPECT_EQ(ArrowStarts(),
              (std::vector<DrawPoint>{{200, kTop + 120}, {232, kTop + 120}, {257, kTop + 120}}));
    const auto& items = surface.Items();
    ASSERT_EQ(items.size(), 9u);
    // The east line ends 60 to the right, at 260; the next line ends at offset (12, −5).
    EXPECT_EQ(items[0].points[1], (DrawPoint{260, kTop + 120}));  // east
    EXPECT_EQ(items[1].points[1], (DrawPoint{212, kTop + 115}));
    EXPECT_EQ(items[0].colour, 1);
}

TEST_F(GraphMarksTest, AlongTheKpArrowsAreSpacedEitherWay) {
    for (int i = 0; i < 5; ++i) Add(i, 0.0, 15.0 - 0.02 * i);  // 19 units apart, backwards
    DrawWindArrows(surface, store, store.Count(), kMark, {GraphKind::Kp, 12, 4, kKp}, kTop, 2);
    // 15.0 km lies at 200 + 3 × 950 = 3050; each later record is 0.02 km, 19 units, further back,
    // so only every second one clears 20 units.
    EXPECT_EQ(ArrowStarts(),
              (std::vector<DrawPoint>{{3050, kTop + 120}, {3012, kTop + 120}, {2974, kTop + 120}}));
}

TEST_F(GraphMarksTest, VisibilityBarsHangFromTheTopToTheValueOnThreeDecades) {
    struct Case {
        double value;
        std::optional<int> y;
    } cases[] = {
        {10, kBottom}, {100, kBottom - 300}, {1000, kTop},        {5, kBottom},
        {5000, kTop},  {50, kBottom - 210},  {kMissingValue, {}},
    };
    // Visibility uses three log decades: 100 is 300 up, 50 is 210 up, and values outside 10..1000
    // are clamped to the edges.
    for (const Case& c : cases) EXPECT_EQ(VisibilityY(c.value, kTop), c.y) << c.value;

    Add(0, 100);
    Add(1, kMissingValue);
    Add(2, 1000);
    DrawVisibilityBars(surface, store, store.Count(), kMark, {GraphKind::Time, 36000, 600}, kTop,
                       2);
    ASSERT_EQ(surface.Items().size(), 2u);
    EXPECT_EQ(surface.Items()[0].points,
              (std::vector<DrawPoint>{{200, kTop}, {200, kBottom - 300}}));
    // Bars hang from the plot top down to the value. The missing value at 1 s is skipped, and 1000
    // at 2 s (x 213) gives a bar of zero length.
    EXPECT_EQ(surface.Items()[1].points, (std::vector<DrawPoint>{{213, kTop}, {213, kTop}}));
}

TEST_F(GraphMarksTest, LabelledAnchorsWithinTheRangeAreMarkedUnderTheAxis) {
    KpAnchorTable anchors;
    const struct {
        double kp;
        const char* label;
    } entries[] = {{15.5, "P"}, {17.0, "Q"}, {12.5, "A"}, {13.0, ""}, {11.0, "B"}, {14.25, "D"}};
    for (const auto& e : entries) {
        anchors.kp[anchors.count] = e.kp;
        anchors.label[anchors.count] = e.label;
        ++anchors.count;
    }
    DrawKpMarkers(surface, kTop, 12, 4, anchors);
    std::vector<DrawPoint> labelPoints;
    std::vector<std::string> labels;
    for (const DrawnItem& item : surface.Items())
        if (item.kind == DrawKind::Text) {
            labelPoints.push_back(item.points[0]);
            labels.push_back(item.text);
        }
    // Anchors are taken in their order, also when the road runs backwards.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels, (std::vector<std::string>{"P", "A", "D"}));
    // A at 12.5 km is x 675. A slant runs 20 right and 100 down from the axis, a 20-unit bar
    // follows, and the label sits at the bar's end, 20 units higher. D at 14.25 gives 2338 + 40 =
    // 2378.
    EXPECT_EQ(labelPoints[1], (DrawPoint{715, kBottom + 80}));
    EXPECT_EQ(labelPoints[2].x, 2378);
    // Each labelled anchor adds three items, so items 3 and 4 are A's slant and bar.
    const auto& slant = surface.Items()[3];
    EXPECT_EQ(slant.points, (std::vector<DrawPoint>{{675, kBottom}, {695, kBottom + 100}}));
    EXPECT_EQ(surface.Items()[4].points,
              (std::vector<DrawPoint>{{695, kBottom + 100}, {715, kBottom + 100}}));
}

}  // namespace
}  // namespace tav
