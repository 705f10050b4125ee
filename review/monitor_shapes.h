#pragma once

#include "review/draw_surface.h"

// The shapes the monitor pages are built of, made of the surface's lines
// and polygons: boxes, discs and circles, and the raised panel with its
// screw marks.

namespace tav {

// A box filled with `colour`, edges included.
void FillBox(DrawSurface& surface, DrawPoint topLeft, DrawPoint bottomRight, int colour);

// A disc and a circle round `centre`.
void FillDisc(DrawSurface& surface, DrawPoint centre, int radius, int colour);
void Circle(DrawSurface& surface, DrawPoint centre, int radius, int colour);

// The point at `radius` from `centre` in the compass direction `degrees`
// (clockwise from north, y downwards).
DrawPoint PointAtBearing(DrawPoint centre, double radius, double degrees);

// A panel: a box of colour 15 with a raised two-unit bevel (top and left
// edges 7, bottom and right 8) and a screw mark 8 units in from each corner.
void RaisedPanel(DrawSurface& surface, DrawPoint topLeft, DrawPoint bottomRight);

}  // namespace tav
