#pragma once

#include <QPainter>

#include "review/draw_surface.h"

// The drawing surface on a QPainter: the screen view, a printer page or an
// image. Lines are one device pixel wide; colours come from the screen
// palette or, on paper, from the printed one. While the surface draws it
// owns the painter's pen, brush, font and transform.

namespace tav::qt {

enum class PaletteUse { Screen, Printed };

class QPainterSurface : public DrawSurface {
  public:
    explicit QPainterSurface(QPainter& painter, PaletteUse palette = PaletteUse::Screen);

    void SetMapping(const SurfaceMapping& mapping) override;
    void Line(DrawPoint from, DrawPoint to, int colour, LineStyle style) override;
    void Polyline(std::span<const DrawPoint> points, int colour) override;
    void Rectangle(DrawPoint topLeft, DrawPoint bottomRight, int colour) override;
    void FillPolygon(std::span<const DrawPoint> points, int colour) override;
    void Text(DrawPoint at, const std::string& text, const DrawFont& font, int colour,
              int background, TextAnchor anchor) override;

  private:
    QColor Colour(int index) const;
    void UsePen(int colour, LineStyle style);

    QPainter& painter_;
    PaletteUse palette_;
    int penColour_ = -1;  // the pen set last; −1 when another was set since
    LineStyle penStyle_ = LineStyle::Solid;
};

}  // namespace tav::qt
