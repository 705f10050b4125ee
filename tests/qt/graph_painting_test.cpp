// A page of graphs painted through QPainter onto an image the size of the
// review view: ink lands where the isotropic mapping puts it, in the
// screen's or the printed colours, and the Japanese title is drawn.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <QPainter>

#include "base/text_codec.h"
#include "review/graph_page.h"
#include "review/palette.h"
#include "review/qt/qpainter_surface.h"
#include "state/channel_roles.h"

namespace tav::qt {
namespace {

constexpr int kViewWidth = 1016, kViewHeight = 508;  // a review view of 1028 × 608
constexpr double kScale = 508.0 / 2100;

class GraphPaintingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ChannelRoles.Reset();
        for (auto& page : site.tail.graphSlots) page = {255, 255, 255};
        site.tail.graphSlots[0] = {5, 255, 255};
        ChannelRecord& c = site.channels[5];
        PadCopy(c.name.data(), 8, Utf8ToCp932("風速"));
        c.minimum = 0;
        c.maximum = 100;
        c.conversionMode = 1;
        for (int s = 0; s < 600; ++s) {
            StoredRecord r{
                {2026, 12, 13, 10, static_cast<int16_t>(s / 60), static_cast<int16_t>(s % 60)}, {}};
            r.values.fill(50);
            store.Append(r);
        }
    }
    void TearDown() override { ChannelRoles.Reset(); }

    QImage Paint(PaletteUse palette) const {
        QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterSurface surface(painter, palette);
        surface.SetMapping(GraphScreenMapping(1028, 608));
        DrawGraphPage(surface, {GraphKind::Time, 0, 36000, 600, {}, {}}, site, store,
                      store.Count());
        return image;
    }

    SiteRecord site;
    RecordStore store;
};

QColor Colour(int index, bool printed = false) {
    const PaletteColour c = printed ? PrintedColour(index) : ScreenColour(index);
    return QColor(c.red, c.green, c.blue);
}

// Pixels of `colour` within the box around (x, y) on the device.
int InkNear(const QImage& image, double x, double y, int reach, const QColor& colour) {
    int found = 0;
    for (int py = static_cast<int>(y) - reach; py <= static_cast<int>(y) + reach; ++py)
        for (int px = static_cast<int>(x) - reach; px <= static_cast<int>(x) + reach; ++px)
            if (image.valid(px, py) && image.pixelColor(px, py) == colour) ++found;
    return found;
}

TEST_F(GraphPaintingTest, InkLandsWhereTheMappingPutsIt) {
    const QImage image = Paint(PaletteUse::Screen);
    // The plot's left and right edges, halfway down the first graph.
    EXPECT_GT(InkNear(image, 200 * kScale, 400 * kScale, 1, Colour(0)), 0);
    EXPECT_GT(InkNear(image, 4000 * kScale, 400 * kScale, 1, Colour(0)), 0);
    // The curve of 50 on 0..100 runs halfway up the plot in the curve colour.
    EXPECT_GT(InkNear(image, 2100 * kScale, 400 * kScale, 1, Colour(2)), 0);
    EXPECT_EQ(InkNear(image, 2100 * kScale, 250 * kScale, 2, Colour(2)), 0);
    // The second graph's place is empty, and so is everything right of the axis's last label.
    EXPECT_EQ(InkNear(image, 2100 * kScale, 1200 * kScale, 20, Colour(0)), 0);
    for (int y = 0; y < kViewHeight; ++y)
        ASSERT_EQ(image.pixelColor(kViewWidth - 20, y), QColor(Qt::white)) << y;
}

TEST_F(GraphPaintingTest, TheTitleIsWrittenInAJapaneseFont) {
    ASSERT_TRUE(QFontDatabase::families().contains("IPAPGothic"));
    const QImage image = Paint(PaletteUse::Screen);
    // "風速" from (350, 25) in 50 units: about 24 × 12 pixels of text.
    int ink = 0;
    for (int y = 5; y < 20; ++y)
        for (int x = 84; x < 110; ++x)
            if (image.pixelColor(x, y).lightness() < 128) ++ink;
    EXPECT_GT(ink, 20);
}

TEST_F(GraphPaintingTest, OnPaperTheCurvesAreBlack) {
    const QImage image = Paint(PaletteUse::Printed);
    EXPECT_EQ(InkNear(image, 2100 * kScale, 400 * kScale, 1, Colour(2)), 0);
    EXPECT_GT(InkNear(image, 2100 * kScale, 400 * kScale, 1, Colour(2, true)), 0);
}

}  // namespace
}  // namespace tav::qt
