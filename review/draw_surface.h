#pragma once

#include <span>
#include <string>

// What the review displays draw on: a surface addressed in logical units
// (y downwards) that a mapping places on a device. Colours are palette
// indices (review/palette.h); fonts are named by the program's own face names
// and sized in logical units. The screen, the printer and test images are
// surfaces, and so is the recording surface the tests inspect.

namespace tav {

struct DrawPoint {
    int x = 0, y = 0;
    bool operator==(const DrawPoint&) const = default;
};

struct DrawFont {
    std::string face;  // "ＭＳ ゴシック", "ＭＳ Ｐゴシック", "Terminal", "Courier New"
    int height = 16;   // logical units
    int weight = 400;
    bool operator==(const DrawFont&) const = default;
};

enum class LineStyle { Solid, Dotted };

// Which point of the text's box lies on the given point.
enum class HorizontalAnchor { Left, Centre, Right };
enum class VerticalAnchor { Top, Middle, Bottom };

struct TextAnchor {
    HorizontalAnchor horizontal = HorizontalAnchor::Left;
    VerticalAnchor vertical = VerticalAnchor::Top;
    bool operator==(const TextAnchor&) const = default;
};

// An isotropic mapping: the window's extent is scaled by the same factor in
// x and y, the largest that fits the viewport's extent, and the window
// origin is placed on the viewport origin (device units).
struct SurfaceMapping {
    int windowX = 0, windowY = 0;
    int windowWidth = 1, windowHeight = 1;
    int viewportX = 0, viewportY = 0;
    int viewportWidth = 1, viewportHeight = 1;
    bool operator==(const SurfaceMapping&) const = default;
};

// Device units per logical unit; 0 when either extent is not positive.
double MappingScale(const SurfaceMapping& m);

// Where a logical point lands on the device.
struct DevicePoint {
    double x = 0, y = 0;
};
DevicePoint MapToDevice(const SurfaceMapping& m, DrawPoint p);

class DrawSurface {
  public:
    virtual ~DrawSurface() = default;

    virtual void SetMapping(const SurfaceMapping& mapping) = 0;
    virtual void Line(DrawPoint from, DrawPoint to, int colour, LineStyle style) = 0;
    virtual void Polyline(std::span<const DrawPoint> points, int colour) = 0;
    // The outline of the rectangle with these corners.
    virtual void Rectangle(DrawPoint topLeft, DrawPoint bottomRight, int colour) = 0;
    virtual void FillPolygon(std::span<const DrawPoint> points, int colour) = 0;
    // `background` < 0 leaves the ground under the text as it is.
    virtual void Text(DrawPoint at, const std::string& text, const DrawFont& font, int colour,
                      int background, TextAnchor anchor) = 0;
};

}  // namespace tav
