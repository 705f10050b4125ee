// The graph display in the main view: the current page of the chosen graph
// painted on the view's ground, placed by the review size or, before that
// is known, by the view's own.

#include "shell/qt/graph_view.h"

#include <gtest/gtest.h>

#include <QImage>

#include "base/text_codec.h"
#include "config/site_record.h"
#include "review/graph_settings.h"
#include "review/palette.h"
#include "review/record_store.h"
#include "shell/qt/CTavView.h"
#include "state/shared_state.h"

namespace tav::qt {
namespace {

constexpr double kScale = 508.0 / 2100;

class GraphViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved = currentSite;
        ChannelRoles.Reset();
        DataRecords.Clear();
        GraphSettings.Reset();
        for (auto& page : currentSite.tail.graphSlots) page = {255, 255, 255};
        currentSite.tail.graphSlots[1] = {255, 255, 5};  // page 2, the third graph
        ChannelRecord& c = currentSite.channels[5];
        PadCopy(c.name.data(), 8, Utf8ToCp932("風速"));
        c.minimum = 0;
        c.maximum = 100;
        c.conversionMode = 1;
        for (int s = 0; s < 600; ++s) {
            StoredRecord r{
                {2026, 12, 13, 10, static_cast<int16_t>(s / 60), static_cast<int16_t>(s % 60)}, {}};
            r.values.fill(50);
            DataRecords.Append(r);
        }
        ReviewState.recordCount = DataRecords.Count();
        GraphSettings.time = {36000, 600};
        SetViewMode(kViewGraph);
        DisplayState.pageIndex = 1;
        InstallGraphView();
    }
    void TearDown() override {
        currentSite = saved;
        DataRecords.Clear();
        GraphSettings.Reset();
        ReviewState.recordCount = 0;
        DisplayState.Reset();
    }
    QImage Painted() {
        CTavView view;
        view.resize(1016, 508);
        return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    SiteRecord saved;
};

QColor Colour(int index) {
    const PaletteColour c = ScreenColour(index);
    return QColor(c.red, c.green, c.blue);
}

bool CurveAt(const QImage& image, double x, double y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixelColor(static_cast<int>(x) + dx, static_cast<int>(y) + dy) == Colour(2))
                return true;
    return false;
}

TEST_F(GraphViewTest, TheCurrentPageIsPaintedWhereTheReviewSizePutsIt) {
    for (const auto& [width, height] : {std::pair{1028, 608}, std::pair{0, 0}}) {
        DisplayState.reviewWidth = width;
        DisplayState.reviewHeight = height;
        const QImage image = Painted();
        SCOPED_TRACE(width);
        // The third graph's curve of 50 halfway up its plot (T = 1700).
        EXPECT_TRUE(CurveAt(image, 2100 * kScale, 2000 * kScale));
        EXPECT_FALSE(CurveAt(image, 2100 * kScale, 400 * kScale));
        EXPECT_EQ(image.pixelColor(1000, 300), Colour(7));  // the graphs' ground
    }
}

TEST_F(GraphViewTest, AnotherPageShowsItsOwnSlots) {
    DisplayState.reviewWidth = 1028;
    DisplayState.reviewHeight = 608;
    DisplayState.pageIndex = 0;
    const QImage image = Painted();
    EXPECT_FALSE(CurveAt(image, 2100 * kScale, 2000 * kScale));
}

}  // namespace
}  // namespace tav::qt
