// A page of three graphs: which channels its slots draw, the titles, axes,
// frames and curves of the graphs, and the header and footer lines.

#include "review/graph_page.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_codec.h"
#include "recording/kp_anchors.h"
#include "review/graph_layout.h"
#include "review/recording_surface.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// Fixture sharing the global channel roles and KP anchors, which are reset in both SetUp and
// TearDown so one test's roles never reach the next; each test draws onto a recording surface and
// then inspects the items it captured.
class GraphPageTest : public ::testing::Test {
  protected:
    // Every channel gets the name chN, a 0..100 scale and conversion mode 1. Every slot of every
    // page is set to 255, so only the slots a test fills are drawn. The 1800 one-second records
    // from 10:00:00 hold c on channel c, so on a 600-unit plot channel 7 sits 42 above the bottom.
    void SetUp() override {
        ChannelRoles.Reset();
        for (int c = 0; c < kChannelCount; ++c) {
            Name(c, "ch" + std::to_string(c));
            site.channels[c].minimum = 0;
            site.channels[c].maximum = 100;
            site.channels[c].conversionMode = 1;
        }
        for (auto& page : site.tail.graphSlots) page = {255, 255, 255};
        // 10:00:00 to 10:29:59, channel c holding c.
        for (int s = 0; s < 1800; ++s) {
            StoredRecord r{
                {2026, 12, 13, 10, static_cast<int16_t>(s / 60), static_cast<int16_t>(s % 60)}, {}};
            for (int c = 0; c < kChannelCount; ++c) r.values[c] = c;
            store.Append(r);
        }
    }
    void TearDown() override {
        ChannelRoles.Reset();
        KpAnchors = KpAnchorTable{};
    }
    void Name(int channel, const std::string& name) {
        // Names are stored as CP932 padded into the channel's 8-byte field, so multibyte names
        // such as 気温 are held in the form the program keeps.
        PadCopy(site.channels[channel].name.data(), 8, Utf8ToCp932(name));
    }
    // Passing store.Count() as the loaded count makes every record eligible for drawing.
    void Draw(const GraphView& view) { DrawGraphPage(surface, view, site, store, store.Count()); }
    // Titles are picked out by font alone, so the header and footer lines drawn in HeaderFont
    // never count.
    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const DrawnItem& item : surface.Items())
            if (item.kind == DrawKind::Text && item.font == TitleFont())
                titles.push_back(item.text);
        return titles;
    }
    std::vector<DrawnItem> Of(DrawKind kind) const {
        std::vector<DrawnItem> items;
        for (const DrawnItem& item : surface.Items())
            if (item.kind == kind) items.push_back(item);
        return items;
    }
    // Time-axis labels are the five-character hh:mm texts set 40 below the bottom of the graph's
    // plot; the y test keeps the three graphs' labels apart.
    std::vector<std::string> TimeLabelsOf(int graph) const {
        std::vector<std::string> labels;
        for (const DrawnItem& item : surface.Items())
            if (item.kind == DrawKind::Text && item.text.size() == 5 && item.text[2] == ':' &&
                item.points[0].y == GraphTop(graph) + kPlotHeight + 40)
                labels.push_back(item.text);
        return labels;
    }
    SiteRecord site;
    RecordStore store;
    RecordingSurface surface;
};

TEST_F(GraphPageTest, SlotsDrawAChannelOrAPairAndDamagedSlotsNothing) {
    ChannelRoles.airTemp = 3;
    ChannelRoles.roadTemp = 4;
    ChannelRoles.windSpeed = 5;  // no wind direction channel
    // Slots 0..27 name one channel directly, 28 is the air and road temperature pair, and 29 is
    // wind speed with its direction, which is -1 here because no direction channel is set. 30 and
    // above, including the 255 of an empty slot, give an empty SlotChannels.
    struct Case {
        uint8_t slot;
        SlotChannels channels;
    } cases[] = {
        {0, {0, -1}}, {27, {27, -1}}, {28, {3, 4}}, {29, {5, -1}}, {255, {}}, {30, {}}, {200, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ChannelsOfSlot(c.slot), c.channels) << int(c.slot);
    // A pair whose first role channel is missing yields nothing rather than half a pair.
    ChannelRoles.airTemp = kMissingIndex;
    EXPECT_EQ(ChannelsOfSlot(28), SlotChannels{});
}

TEST_F(GraphPageTest, TheSameChannelInEverySlotShowsConsecutiveStretches) {
    // Page 2's slots are drawn. With a 600 s span, graph g starts at origin + g × 600, which gives
    // 10:00, 10:10 and 10:20.
    site.tail.graphSlots[2] = {7, 7, 7};
    Draw({GraphKind::Time, 2, 36000, 600, {}, {}});
    EXPECT_EQ(Titles(), (std::vector<std::string>{"ch7", "ch7", "ch7"}));
    const char* const starts[] = {"10:00", "10:10", "10:20"};
    for (int graph = 0; graph < 3; ++graph) {
        const std::vector<std::string> labels = TimeLabelsOf(graph);
        ASSERT_FALSE(labels.empty());
        EXPECT_EQ(labels.front(), starts[graph]);
    }
    const auto curves = Of(DrawKind::Polyline);
    ASSERT_EQ(curves.size(), 3u);
    for (int graph = 0; graph < 3; ++graph) {
        EXPECT_EQ(curves[graph].points.size(), 600u);
        // The first point is at x 200, the plot's left edge, and value 7 on 0..100 over 600 units
        // lies 42 above the bottom.
        EXPECT_EQ(curves[graph].points.front(),
                  (DrawPoint{200, GraphTop(graph) + kPlotHeight - 42}));
        EXPECT_EQ(curves[graph].colour, 2);
    }
    EXPECT_EQ(Of(DrawKind::Rectangle).size(), 3u);
}

TEST_F(GraphPageTest, EmptyUnusedAndDamagedSlotsLeaveTheirGraphOut) {
    // On page 0, 255 is empty, channel 9 is dropped for its conversion mode 3, and 99 is beyond
    // the slot range, so nothing is drawn at all, not even frames.
    site.tail.graphSlots[0] = {255, 9, 99};
    site.channels[9].conversionMode = 3;
    site.tail.graphSlots[1] = {255, 8, 99};
    Draw({GraphKind::Time, 0, 36000, 1800, {}, {}});
    EXPECT_TRUE(Titles().empty());
    EXPECT_TRUE(Of(DrawKind::Rectangle).empty());
    surface.Clear();
    Draw({GraphKind::Time, 1, 36000, 1800, {}, {}});
    EXPECT_EQ(Titles(), std::vector<std::string>{"ch8"});
    const auto frames = Of(DrawKind::Rectangle);
    ASSERT_EQ(frames.size(), 1u);
    // Only the middle graph is drawn, and it keeps its own place: a frame 3800 wide and 600 tall
    // from (200, 900), not moved by the empty graphs around it.
    EXPECT_EQ(frames[0].points, (std::vector<DrawPoint>{{200, 900}, {4000, 1500}}));
}

TEST_F(GraphPageTest, APairIsTitledTogetherAndDrawnInTwoColoursOnOneScale) {
    ChannelRoles.airTemp = 3;
    ChannelRoles.roadTemp = 4;
    Name(3, "気温");
    Name(4, "路温");
    // Only channel 3's scale is widened, yet road temperature is plotted on −50..50 too, so a pair
    // shares its first channel's scale: 4 gives (4 + 50) / 100 × 600 = 324, where its own 0..100
    // would give 24.
    site.channels[3].minimum = -50;
    site.channels[3].maximum = 50;
    site.tail.graphSlots[0] = {28, 255, 255};
    Draw({GraphKind::Time, 0, 36000, 1800, {}, {}});
    EXPECT_EQ(Titles(), std::vector<std::string>{"気温・路温"});
    const auto curves = Of(DrawKind::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    // The first channel of a pair is drawn in colour 2 and the second in colour 1.
    EXPECT_EQ(curves[0].colour, 2);
    EXPECT_EQ(curves[0].points.front().y, GraphTop(0) + 600 - 318);  // 3 on −50..50
    EXPECT_EQ(curves[1].colour, 1);
    EXPECT_EQ(curves[1].points.front().y, GraphTop(0) + 600 - 324);  // 4 on −50..50
}

TEST_F(GraphPageTest, AScaleWithoutHeightDrawsTheFrameButNoAxisOrCurve) {
    // A minimum equal to the maximum leaves the scale no height; the frame is still drawn, while
    // the curve and the value axis are left out.
    site.channels[6].minimum = 10;
    site.channels[6].maximum = 10;
    site.tail.graphSlots[0] = {6, 255, 255};
    Draw({GraphKind::Time, 0, 36000, 1800, {}, {}});
    EXPECT_EQ(Of(DrawKind::Rectangle).size(), 1u);
    EXPECT_TRUE(Of(DrawKind::Polyline).empty());
    // The value axis's ticks and grid lines are the only horizontal lines.
    for (const DrawnItem& line : Of(DrawKind::Line)) EXPECT_NE(line.points[0].y, line.points[1].y);
    // Guards the loop above, which would pass with no lines at all.
    ASSERT_FALSE(Of(DrawKind::Line).empty());
}

TEST_F(GraphPageTest, TheKpPageDrawsAgainstTheKpChannel) {
    ChannelRoles.kpChannel = 0;
    // KP rises 0.001 per record, from 12.7 to 14.499, which stays inside the view's 12..16 km.
    for (int n = 0; n < store.Count(); ++n) store.SetValue(n, 0, 12.7 + n * 0.001);
    site.tail.graphSlots[0] = {5, 255, 255};
    KpAnchors.count = 1;
    KpAnchors.kp[0] = 13.0;
    KpAnchors.label[0] = "橋";
    // KP view: origin 12 and span 4 km, with two header lines and two footer lines.
    Draw({GraphKind::Kp, 0, 12, 4, {"見出し", ""}, {"", "了"}});
    const auto curves = Of(DrawKind::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    // x = 200 + (12.7 − 12) / 4 × 3800 = 865; y is channel 5's value 5 on 0..100, which is 30
    // above the bottom.
    EXPECT_EQ(curves[0].points.front(), (DrawPoint{865, GraphTop(0) + 600 - 30}));
    EXPECT_EQ(curves[0].points.size(), static_cast<size_t>(store.Count()));
    std::vector<std::string> texts;
    for (const DrawnItem& item : Of(DrawKind::Text))
        if (item.font == HeaderFont()) texts.push_back(item.text);
    // All four header and footer lines are drawn in HeaderFont and in order, the empty ones
    // included.
    EXPECT_EQ(texts, (std::vector<std::string>{"見出し", "", "", "了"}));
    // The anchor is marked under the axis, 40 units right of its KP.
    int marks = 0;
    for (const DrawnItem& item : Of(DrawKind::Text))
        if (item.text == "橋") {
            ++marks;
            // KP 13 lies at 200 + 1/4 × 3800 = 1150, so the label lands at 1190, 680 below the
            // top.
            EXPECT_EQ(item.points[0], (DrawPoint{1190, GraphTop(0) + 680}));
        }
    EXPECT_EQ(marks, 1);
}

TEST_F(GraphPageTest, WindDirectionsAreArrowsAndVisibilityBarsOnThreeDecades) {
    ChannelRoles.windSpeed = 5;
    ChannelRoles.windDir = 6;
    ChannelRoles.visibility = 7;
    for (int n = 0; n < store.Count(); ++n) {
        store.SetValue(n, 6, 180.0);
        store.SetValue(n, 7, 500.0);
    }
    // Graph 0 gets wind speed with its direction, and graph 1 gets visibility on channel 7.
    site.tail.graphSlots[0] = {29, 7, 255};
    Draw({GraphKind::Time, 0, 36000, 1800, {}, {}});
    EXPECT_EQ(Titles(), (std::vector<std::string>{"ch5・ch6", "ch7"}));
    // The speed is the only curve; the directions are arrows from 120 below the top.
    ASSERT_EQ(Of(DrawKind::Polyline).size(), 1u);
    int arrowLines = 0, bars = 0;
    for (const DrawnItem& line : Of(DrawKind::Line)) {
        // Colour 1 lines are arrow strokes, three per arrow.
        if (line.colour == 1) {
            ++arrowLines;
            EXPECT_EQ(line.points[0].y, GraphTop(0) + 120);
        }
        // Visibility bars hang from graph 1's top in colour 2, one per record.
        if (line.colour == 2 && line.points[0].y == GraphTop(1)) {
            ++bars;
            EXPECT_EQ(line.points[1].y, GraphTop(1) + 90);  // 500 on three decades
        }
    }
    EXPECT_EQ(arrowLines, 3 * 180);  // 1800 s over 3800 units: an arrow every 10 s
    EXPECT_EQ(bars, 1800);
    std::vector<std::string> decades;
    for (const DrawnItem& text : Of(DrawKind::Text))
        if (text.points[0].y > GraphTop(1) - 100 &&
            (text.text == "10" || text.text == "100" || text.text == "1000"))
            decades.push_back(text.text);
    EXPECT_EQ(decades, (std::vector<std::string>{"10", "100", "1000"}));
}

}  // namespace
}  // namespace tav
