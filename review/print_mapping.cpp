/*
 * Turns a print's content and the configured resolution into a logical-to-device mapping, then
 * places that mapping on a real printer. PrintContentOf picks the content from the last view
 * command. MakePrintMapping reads that content's row of factors and origin and derives the unit n.
 * PlacePrintedPage converts n into device units per logical unit for the printer's own resolution,
 * and shrinks the scale when the content would overrun the printable area. Nothing is shared
 * between calls: each function works only on its arguments.
 */
#include "review/print_mapping.h"

#include <algorithm>

#include "state/display_state.h"

namespace tav {
namespace {

// One content's constants: s and the chosen k multiply the dpi into the unit n, and the origin is
// the logical point at the viewport's top left.
struct MappingRow {
    double s;
    double k;         // legacy print flag 0
    double kFlagSet;  // legacy print flag set
    int originX;
    int originY;
};

MappingRow RowOf(PrintContent content) {
    switch (content) {
        case PrintContent::kDataList:
            return {0.8, 0.092, 0.1125, -100, -40};
        case PrintContent::kGraph:
            return {0.25, 0.092, 0.1125, -200, -500};
        case PrintContent::kStill:
            return {1.5, 0.092, 0.1125, -50, -50};
        case PrintContent::kDisplay:
            break;
    }
    // The display row is reached only for kDisplay; it sits after the switch so that every path
    // returns a row.
    return {0.8, 0.1375, 0.175, -100, -140};
}

}  // namespace

PrintContent PrintContentOf(int32_t lastViewCommand) {
    switch (lastViewCommand) {
        case kViewDataList:
            return PrintContent::kDataList;
        case kViewGraph:
        case kViewKpGraph:
            return PrintContent::kGraph;
        case kViewStillPrint:
            return PrintContent::kStill;
        default:
            return PrintContent::kDisplay;
    }
}

// Any non-positive value, 0 included, falls back to 600; every positive value passes through
// unchanged.
int PrintDpi(int printerDpi) { return printerDpi > 0 ? printerDpi : kDefaultPrinterDpi; }

PrintMapping MakePrintMapping(PrintContent content, int printerDpi, int printFlag) {
    const MappingRow row = RowOf(content);
    PrintMapping mapping;
    mapping.dpi = PrintDpi(printerDpi);
    mapping.originX = row.originX;
    mapping.originY = row.originY;
    // The integer part of the product as computed in this order: 600 × 0.25
    // × 0.092 is a hair below 13.8 in binary and gives 13. At a resolution
    // too low for the factor the unit stays 1, so a page never prints empty.
    const double k = printFlag == 0 ? row.k : row.kFlagSet;
    // Example at 300 dpi for a graph with flag 0: 300 × 0.25 × 0.092 ≈ 6.9, truncated to 6, so the
    // viewport is 600 × 450 dots.
    mapping.unit = std::max(1, static_cast<int>(mapping.dpi * row.s * k));
    return mapping;
}

// Goes through PrintDpi, so a zero dpi reads as 600 and the division never divides by zero.
// Example: a 1200-dpi printer with dpi 600 gives 2.
double DeviceScale(int deviceResolution, int dpi) {
    return static_cast<double>(deviceResolution) / PrintDpi(dpi);
}

double UnfittedScale(const PrintMapping& mapping, int deviceResolution) {
    // The viewport is 100·n dots wide for 800 logical units, so one logical unit is n/8 dots at
    // dpi, converted to device units. Example: n = 13, dpi 600 and device 600 give 100 × 13 × 1 /
    // 800 = 1.625.
    return 100.0 * mapping.unit * DeviceScale(deviceResolution, mapping.dpi) / kPrintWindowWidth;
}

PrintPlacement PlacePrintedPage(const PrintMapping& mapping, int farX, int farY,
                                int deviceResolution, double paperWidth, double paperHeight) {
    PrintPlacement placement;
    placement.originX = mapping.originX;
    placement.originY = mapping.originY;
    placement.scale = UnfittedScale(mapping, deviceResolution);
    // Content size in device units measured from the origin; a far point left of or above the
    // origin gives a negative size, which never triggers fitting.
    const double width = (farX - mapping.originX) * placement.scale;
    const double height = (farY - mapping.originY) * placement.scale;
    double fit = 1.0;
    // A zero or negative paper size skips that axis. The smaller ratio wins so both axes shrink by
    // one factor and the aspect holds, e.g. width 2000 on paper 1000 and height 900 on paper 1200
    // give fit 0.5.
    if (paperWidth > 0 && width > paperWidth) fit = std::min(fit, paperWidth / width);
    if (paperHeight > 0 && height > paperHeight) fit = std::min(fit, paperHeight / height);
    // Content smaller than the paper is never enlarged; fitted is set only when the scale shrank.
    if (fit < 1.0) {
        placement.scale *= fit;
        placement.fitted = true;
    }
    return placement;
}

}  // namespace tav
