// The drawing surface's isotropic mapping and the recording surface that
// keeps what is drawn.

#include "review/draw_surface.h"

#include <gtest/gtest.h>

#include <vector>

#include "review/font_names.h"
#include "review/recording_surface.h"

namespace tav {
namespace {

// The graphs' window on a review view of 1028 × 608 less its margins.
constexpr SurfaceMapping kGraphOnView{0, 0, 3500, 2100, 0, 0, 1016, 508};

// MappingScale takes the smaller of the two axis ratios: here 1016/3500 ≈ 0.290 against 508/2100 ≈
// 0.2419, so both axes use 0.2419 and the drawing keeps its shape. For example, {200, 100} maps to
// 200 × 0.2419 = 48.38 and 100 × 0.2419 = 24.19.
TEST(DrawSurfaceTest, TheIsotropicMappingScalesByTheTighterExtent) {
    EXPECT_NEAR(MappingScale(kGraphOnView), 508.0 / 2100, 1e-12);
    struct Case {
        DrawPoint logical;
        double x, y;
    } cases[] = {
        {{200, 100}, 48.38, 24.19},
        {{4000, 700}, 967.6, 169.3},
        {{200, 1700}, 48.38, 411.2},
        {{200, 2480}, 48.38, 599.9},
    };
    for (const Case& c : cases) {
        // The tolerance of 0.05 covers the expected values, which are rounded to four significant
        // digits.
        const DevicePoint d = MapToDevice(kGraphOnView, c.logical);
        EXPECT_NEAR(d.x, c.x, 0.05) << c.logical.x;
        EXPECT_NEAR(d.y, c.y, 0.05) << c.logical.y;
    }
    // The window origin lands on the viewport origin.
    const SurfaceMapping print{-200, -500, 800, 600, 0, 0, 1300, 975};
    const DevicePoint corner = MapToDevice(print, {-200, -500});
    EXPECT_EQ(corner.x, 0.0);
    EXPECT_EQ(corner.y, 0.0);
    EXPECT_NEAR(MapToDevice(print, {600, 100}).x, 1300.0, 1e-9);
    // A view not yet sized maps nothing instead of turning the drawing over.
    EXPECT_EQ(MappingScale({0, 0, 3500, 2100, 0, 0, -12, -100}), 0.0);
}

// SetMapping is recorded as an item of its own, so one mapping and five drawing calls give six
// items, with the mapping first.
TEST(DrawSurfaceTest, TheRecordingSurfaceKeepsThePrimitivesInOrder) {
    RecordingSurface surface;
    surface.SetMapping(kGraphOnView);
    surface.Line({1, 2}, {3, 4}, 0, LineStyle::Dotted);
    const std::vector<DrawPoint> points = {{0, 0}, {10, 5}, {20, 0}};
    surface.Polyline(points, 2);
    surface.Rectangle({200, 100}, {4000, 700}, 0);
    surface.FillPolygon(points, 5);
    const DrawFont title{kProportionalGothicFace, 50, 400};
    surface.Text({350, 25}, "風速", title, 0, 7, {HorizontalAnchor::Centre, VerticalAnchor::Top});

    const auto& items = surface.Items();
    // ASSERT stops the test here, so the indexing below cannot run past a shorter list.
    ASSERT_EQ(items.size(), 6u);
    EXPECT_EQ(items[0].kind, DrawKind::Mapping);
    EXPECT_EQ(items[0].mapping, kGraphOnView);
    EXPECT_EQ(items[1].kind, DrawKind::Line);
    EXPECT_EQ(items[1].points, (std::vector<DrawPoint>{{1, 2}, {3, 4}}));
    EXPECT_EQ(items[1].style, LineStyle::Dotted);
    EXPECT_EQ(items[2].points, points);
    EXPECT_EQ(items[2].colour, 2);
    EXPECT_EQ(items[3].kind, DrawKind::Rectangle);
    EXPECT_EQ(items[4].kind, DrawKind::FillPolygon);
    EXPECT_EQ(items[4].colour, 5);
    EXPECT_EQ(items[5].text, "風速");
    EXPECT_EQ(items[5].font, title);
    EXPECT_EQ(items[5].background, 7);
    EXPECT_EQ(items[5].anchor.horizontal, HorizontalAnchor::Centre);
}

// Requested face names are turned into installed family names. A name that has no mapping, such as
// "Sans", comes back unchanged.
TEST(DrawSurfaceTest, RequestedFacesAreDrawnWithTheInstalledFonts) {
    EXPECT_EQ(InstalledFontFamily("ＭＳ ゴシック"), "IPAGothic");
    EXPECT_EQ(InstalledFontFamily("ＭＳ Ｐゴシック"), "IPAPGothic");
    EXPECT_EQ(InstalledFontFamily("Terminal"), "DejaVu Sans Mono");
    EXPECT_EQ(InstalledFontFamily("Courier New"), "DejaVu Sans Mono");
    EXPECT_EQ(InstalledFontFamily("Sans"), "Sans");
}

}  // namespace
}  // namespace tav
