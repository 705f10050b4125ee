/*
 * Builds the monitor's boxes, discs, circles and panels from the surface's polygons and polylines.
 * Circles and discs share one closed point list made with PointAtBearing. The raised panel layers
 * a filled box, then its bevel lines, then four screw marks, in that order, so the box does not
 * cover the edges.
 */
#include "review/monitor_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "review/monitor_colours.h"

namespace tav {
namespace {

// Enough corners that a circle looks round at the page's size.
std::vector<DrawPoint> CirclePoints(DrawPoint centre, int radius) {
    // Four corners for each unit of radius, kept within 12..96. Radius 2 gives 12, 19 gives 76,
    // and 73 gives 96.
    const int corners = std::clamp(radius * 4, 12, 96);
    std::vector<DrawPoint> points;
    points.reserve(corners + 1);
    // There are corners + 1 points because the last one, at 360°, repeats the first and closes the
    // outline drawn by Polyline.
    for (int i = 0; i <= corners; ++i)
        points.push_back(PointAtBearing(centre, radius, 360.0 * i / corners));
    return points;
}

void ScrewMark(DrawSurface& surface, DrawPoint c) {
    Circle(surface, c, 3, kMonitorInk);
    surface.Line({c.x - 3, c.y}, {c.x + 3, c.y}, kMonitorInk, LineStyle::Solid);
    surface.Line({c.x, c.y - 3}, {c.x, c.y + 3}, kMonitorInk, LineStyle::Solid);
}

}  // namespace

void FillBox(DrawSurface& surface, DrawPoint topLeft, DrawPoint bottomRight, int colour) {
    const DrawPoint corners[] = {
        topLeft, {bottomRight.x, topLeft.y}, bottomRight, {topLeft.x, bottomRight.y}};
    surface.FillPolygon(corners, colour);
}

void FillDisc(DrawSurface& surface, DrawPoint centre, int radius, int colour) {
    const std::vector<DrawPoint> points = CirclePoints(centre, radius);
    surface.FillPolygon(points, colour);
}

void Circle(DrawSurface& surface, DrawPoint centre, int radius, int colour) {
    const std::vector<DrawPoint> points = CirclePoints(centre, radius);
    surface.Polyline(points, colour);
}

DrawPoint PointAtBearing(DrawPoint centre, double radius, double degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // Sine for x and minus cosine for y put 0° at the top and turn clockwise, since y runs
    // downwards. Radius 10 at 90° gives (x + 10, y).
    return {centre.x + static_cast<int>(std::lround(radius * std::sin(a))),
            centre.y - static_cast<int>(std::lround(radius * std::cos(a)))};
}

void RaisedPanel(DrawSurface& surface, DrawPoint topLeft, DrawPoint bottomRight) {
    const int l = topLeft.x, t = topLeft.y, r = bottomRight.x, b = bottomRight.y;
    FillBox(surface, topLeft, bottomRight, kMonitorPanelColour);
    // Two passes make the bevel two units deep over the filled box: light on the top and left,
    // shadow on the bottom and right.
    for (int i = 0; i < 2; ++i) {
        surface.Line({l + i, t + i}, {r - i, t + i}, kMonitorLightEdge, LineStyle::Solid);
        surface.Line({l + i, t + i}, {l + i, b - i}, kMonitorLightEdge, LineStyle::Solid);
        surface.Line({l + i, b - i}, {r - i, b - i}, kMonitorShadowEdge, LineStyle::Solid);
        surface.Line({r - i, t + i}, {r - i, b - i}, kMonitorShadowEdge, LineStyle::Solid);
    }
    for (const DrawPoint c : {DrawPoint{l + 8, t + 8}, DrawPoint{r - 8, t + 8},
                              DrawPoint{l + 8, b - 8}, DrawPoint{r - 8, b - 8}})
        ScrewMark(surface, c);
}

}  // namespace tav
