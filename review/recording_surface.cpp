/*
 * Turns each drawing call into a DrawnItem appended to items_ in call order, so that a drawing can
 * be inspected later. Item sets the kind, points and colour that every call has. Each method then
 * fills in only the fields its own call carries, and the other fields keep their defaults.
 */
#include "review/recording_surface.h"

#include <utility>

namespace tav {
namespace {

DrawnItem Item(DrawKind kind, std::vector<DrawPoint> points, int colour) {
    DrawnItem item;
    item.kind = kind;
    item.points = std::move(points);
    item.colour = colour;
    return item;
}

}  // namespace

void RecordingSurface::SetMapping(const SurfaceMapping& mapping) {
    // A mapping has no points and colour 0; its content is held only in item.mapping.
    DrawnItem item = Item(DrawKind::Mapping, {}, 0);
    item.mapping = mapping;
    items_.push_back(item);
}

void RecordingSurface::Line(DrawPoint from, DrawPoint to, int colour, LineStyle style) {
    DrawnItem item = Item(DrawKind::Line, {from, to}, colour);
    item.style = style;
    items_.push_back(item);
}

void RecordingSurface::Polyline(std::span<const DrawPoint> points, int colour) {
    // The span's points are copied into the item's own vector, so the caller may reuse its buffer
    // after the call.
    items_.push_back(Item(DrawKind::Polyline, {points.begin(), points.end()}, colour));
}

void RecordingSurface::Rectangle(DrawPoint topLeft, DrawPoint bottomRight, int colour) {
    items_.push_back(Item(DrawKind::Rectangle, {topLeft, bottomRight}, colour));
}

void RecordingSurface::FillPolygon(std::span<const DrawPoint> points, int colour) {
    items_.push_back(Item(DrawKind::FillPolygon, {points.begin(), points.end()}, colour));
}

void RecordingSurface::Text(DrawPoint at, const std::string& text, const DrawFont& font, int colour,
                            int background, TextAnchor anchor) {
    DrawnItem item = Item(DrawKind::Text, {at}, colour);
    item.text = text;
    item.font = font;
    item.background = background;
    item.anchor = anchor;
    items_.push_back(item);
}

}  // namespace tav
