#pragma once

#include <string>
#include <vector>

#include "review/draw_surface.h"

// A surface that keeps what is drawn on it, in order, so that a drawing can
// be inspected without a device.

namespace tav {

enum class DrawKind { Mapping, Line, Polyline, Rectangle, FillPolygon, Text };

struct DrawnItem {
    DrawKind kind = DrawKind::Line;
    std::vector<DrawPoint> points;  // line: from, to; rectangle: two corners
    int colour = 0;
    LineStyle style = LineStyle::Solid;
    std::string text;
    DrawFont font;
    int background = -1;
    TextAnchor anchor;
    SurfaceMapping mapping;
};

class RecordingSurface : public DrawSurface {
  public:
    void SetMapping(const SurfaceMapping& mapping) override;
    void Line(DrawPoint from, DrawPoint to, int colour, LineStyle style) override;
    void Polyline(std::span<const DrawPoint> points, int colour) override;
    void Rectangle(DrawPoint topLeft, DrawPoint bottomRight, int colour) override;
    void FillPolygon(std::span<const DrawPoint> points, int colour) override;
    void Text(DrawPoint at, const std::string& text, const DrawFont& font, int colour,
              int background, TextAnchor anchor) override;

    const std::vector<DrawnItem>& Items() const { return items_; }
    void Clear() { items_.clear(); }

  private:
    std::vector<DrawnItem> items_;
};

}  // namespace tav
