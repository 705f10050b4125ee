#pragma once

#include <cstdint>

// How a printed page is mapped onto the paper. Every printed display draws
// in logical units through an isotropic mapping: a window of 800 × 600
// logical units from a window origin onto a viewport of 100·n × 75·n device
// units, where a device unit is a dot at the configured printer resolution
// and n = int(dpi × s × k). The content (by `lastViewCommand`) sets s, the
// origin and which pair of k values the legacy print flag chooses from.
//
// The printer the page goes to has a resolution of its own, so the viewport
// is scaled by (printer resolution / configured dpi): the page has the same
// size on paper whatever device prints it. A page whose content reaches
// past the paper is scaled down to fit it, keeping its aspect.

namespace tav {

inline constexpr int kPrintWindowWidth = 800;
inline constexpr int kPrintWindowHeight = 600;
inline constexpr int kDefaultPrinterDpi = 600;

// What a print shows, chosen by `lastViewCommand`.
enum class PrintContent {
    kDataList,  // 32792
    kGraph,     // 32801, 32838
    kStill,     // 32850
    kDisplay,   // anything else: what the view draws for `viewMode` (the live monitor)
};

PrintContent PrintContentOf(int32_t lastViewCommand);

// The configured resolution as used: 0 (or a value no printer has) reads as
// 600.
int PrintDpi(int printerDpi);

struct PrintMapping {
    int originX = 0;  // the logical point at the viewport's top left
    int originY = 0;
    int unit = 0;  // n: the viewport is 100·n × 75·n dots at `dpi`
    int dpi = kDefaultPrinterDpi;
};

// The mapping of `content` for the configured resolution and print flag.
PrintMapping MakePrintMapping(PrintContent content, int printerDpi, int printFlag);

// The factor from a dot at the configured dpi to a device unit of a printer
// of `deviceResolution` dots per inch.
double DeviceScale(int deviceResolution, int dpi);

// Where a page lands on the printer: logical (x, y) is drawn at device
// ((x − originX) × scale, (y − originY) × scale), device (0, 0) being the
// top left of the paper's printable area.
struct PrintPlacement {
    int originX = 0;
    int originY = 0;
    double scale = 0;  // device units per logical unit
    bool fitted = false;
};

// The placement of a page whose content reaches from the window origin to
// logical (farX, farY), on a printer of `deviceResolution` dots per inch
// whose printable area is `paperWidth` × `paperHeight` device units: the
// mapping's own size, or smaller when the content would not fit.
PrintPlacement PlacePrintedPage(const PrintMapping& mapping, int farX, int farY,
                                int deviceResolution, double paperWidth, double paperHeight);

// The mapping's size without fitting: device units per logical unit.
double UnfittedScale(const PrintMapping& mapping, int deviceResolution);

}  // namespace tav
