// The print mapping: the unit n of each content at the offered resolutions
// and both print flags, the same size on paper whatever the printer's own
// resolution, and a page too large for the paper scaled down to fit it.

#include "review/print_mapping.h"

#include <gtest/gtest.h>

#include "state/display_state.h"

namespace tav {
namespace {

TEST(PrintMapping, ContentFollowsTheLastViewCommand) {
    const struct {
        int32_t command;
        PrintContent content;
    } cases[] = {
        {kViewDataList, PrintContent::kDataList}, {kViewGraph, PrintContent::kGraph},
        {kViewKpGraph, PrintContent::kGraph},     {kViewStillPrint, PrintContent::kStill},
        {kViewMonitor, PrintContent::kDisplay},   {kViewLiveCamera, PrintContent::kDisplay},
        {kViewStillSave, PrintContent::kDisplay}, {kViewVideoPlayback, PrintContent::kDisplay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(PrintContentOf(c.command), c.content);
    }
}

// n = int(dpi × s × k), computed as the product in that order (600 × 0.25 ×
// 0.092 is 13.7999… and gives 13).
TEST(PrintMapping, UnitOfEachContentAtEachResolutionAndFlag) {
    const struct {
        PrintContent content;
        int n600[2], n300[2], n150[2];
        int originX, originY;
    } cases[] = {
        {PrintContent::kDataList, {44, 54}, {22, 27}, {11, 13}, -100, -40},
        {PrintContent::kGraph, {13, 16}, {6, 8}, {3, 4}, -200, -500},
        {PrintContent::kStill, {82, 101}, {41, 50}, {20, 25}, -50, -50},
        {PrintContent::kDisplay, {66, 84}, {33, 42}, {16, 21}, -100, -140},
    };
    for (const auto& c : cases) {
        for (int flag : {0, 1}) {
            SCOPED_TRACE(testing::Message()
                         << "content " << static_cast<int>(c.content) << ", flag " << flag);
            EXPECT_EQ(MakePrintMapping(c.content, 600, flag).unit, c.n600[flag]);
            EXPECT_EQ(MakePrintMapping(c.content, 300, flag).unit, c.n300[flag]);
            EXPECT_EQ(MakePrintMapping(c.content, 150, flag).unit, c.n150[flag]);
            const PrintMapping m = MakePrintMapping(c.content, 600, flag);
            EXPECT_EQ(m.originX, c.originX);
            EXPECT_EQ(m.originY, c.originY);
        }
    }
    // Any set flag chooses the second factor; a resolution of 0 reads as 600.
    EXPECT_EQ(MakePrintMapping(PrintContent::kDataList, 600, 7).unit, 54);
    EXPECT_EQ(MakePrintMapping(PrintContent::kStill, 0, 0).unit, 82);
    EXPECT_EQ(MakePrintMapping(PrintContent::kStill, 0, 0).dpi, 600);
}

// The viewport is 100·n dots at the configured dpi; on a printer of another
// resolution it is scaled by (its resolution / dpi), so it keeps its size on
// paper (a PDF printer's 1200 dots an inch do not halve it).
TEST(PrintMapping, TheDeviceScaleKeepsThePaperSize) {
    EXPECT_DOUBLE_EQ(DeviceScale(1200, 600), 2.0);
    EXPECT_DOUBLE_EQ(DeviceScale(600, 600), 1.0);
    EXPECT_DOUBLE_EQ(DeviceScale(1200, 0), 2.0);
    EXPECT_DOUBLE_EQ(DeviceScale(300, 150), 2.0);

    const PrintMapping still = MakePrintMapping(PrintContent::kStill, 600, 0);
    // 8200 dots at 600 dpi across the window's 800 units: 10.25 dots a unit
    // at 600 dpi, 20.5 at 1200 dpi.
    EXPECT_DOUBLE_EQ(UnfittedScale(still, 600), 10.25);
    EXPECT_DOUBLE_EQ(UnfittedScale(still, 1200), 20.5);
    // Inches per unit on paper at each configured resolution (1200-dpi
    // printer): n / (8 dpi), the same up to n's rounding.
    for (int dpi : {150, 300, 600}) {
        SCOPED_TRACE(dpi);
        const PrintMapping m = MakePrintMapping(PrintContent::kDataList, dpi, 0);
        EXPECT_NEAR(UnfittedScale(m, 1200) / 1200, 0.0092, 0.0092 * 0.03);
        EXPECT_DOUBLE_EQ(UnfittedScale(m, 1200) / 1200, m.unit / (8.0 * dpi));
    }
}

TEST(PrintMapping, APageLargerThanThePaperIsFittedKeepingItsAspect) {
    const PrintMapping still = MakePrintMapping(PrintContent::kStill, 600, 0);  // 20.5 at 1200
    const struct {
        const char* what;
        int farX, farY;
        double paperW, paperH;
        double scale;
        bool fitted;
    } cases[] = {
        // 450 × 300 units from (−50, −50): 9225 × 6150 device units.
        {"fits", 400, 250, 9300, 6200, 20.5, false},
        {"fits exactly", 400, 250, 9225, 6150, 20.5, false},
        {"too wide", 400, 250, 4612.5, 6200, 10.25, true},
        {"too tall", 400, 250, 9300, 3075, 10.25, true},
        {"both, height decides", 400, 250, 4612.5, 1537.5, 5.125, true},
        {"no paper size known", 400, 250, 0, 0, 20.5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintPlacement p = PlacePrintedPage(still, c.farX, c.farY, 1200, c.paperW, c.paperH);
        EXPECT_DOUBLE_EQ(p.scale, c.scale);
        EXPECT_EQ(p.fitted, c.fitted);
        EXPECT_EQ(p.originX, -50);
        EXPECT_EQ(p.originY, -50);
        if (c.paperW > 0) {
            EXPECT_LE((c.farX - p.originX) * p.scale, c.paperW + 1e-9);
            EXPECT_LE((c.farY - p.originY) * p.scale, c.paperH + 1e-9);
        }
    }
}

}  // namespace
}  // namespace tav
