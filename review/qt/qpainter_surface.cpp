/*
 * Implements the drawing surface on a QPainter: each call takes palette indices and logical points
 * and becomes a QPainter call, with colours read from the screen or printed palette chosen at
 * construction. A cached pen colour and style spare resetting the pen for runs of marks drawn with
 * the same pen. Text sets the pen directly and clears that cache, so the next mark sets its pen
 * again. SetMapping replaces the world transform, and every later call draws in the window
 * coordinates it defines.
 */
#include "review/qt/qpainter_surface.h"

#include <QFontMetricsF>
#include <QPolygon>
#include <QTransform>
#include <algorithm>

#include "review/font_names.h"
#include "review/palette.h"

namespace tav::qt {
namespace {

QPolygon ToPolygon(std::span<const DrawPoint> points) {
    QPolygon polygon;
    polygon.reserve(static_cast<int>(points.size()));
    for (const DrawPoint& p : points) polygon.append(QPoint(p.x, p.y));
    return polygon;
}

}  // namespace

QPainterSurface::QPainterSurface(QPainter& painter, PaletteUse palette)
    : painter_(painter), palette_(palette) {}

QColor QPainterSurface::Colour(int index) const {
    const PaletteColour c =
        palette_ == PaletteUse::Printed ? PrintedColour(index) : ScreenColour(index);
    return QColor(c.red, c.green, c.blue);
}

void QPainterSurface::UsePen(int colour, LineStyle style) {
    // Long runs of marks share one pen: it is set again only when it changes.
    if (penColour_ == colour && penStyle_ == style) return;
    penColour_ = colour;
    penStyle_ = style;
    QPen pen(Colour(colour));
    // A cosmetic pen of width 0 draws one device pixel wide whatever the world transform, so lines
    // do not thicken with the mapping's scale.
    pen.setCosmetic(true);
    pen.setWidth(0);
    pen.setStyle(style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
    painter_.setPen(pen);
}

void QPainterSurface::SetMapping(const SurfaceMapping& m) {
    const double scale = MappingScale(m);
    // One scale on both axes, moving the window origin onto the viewport origin. Example: window
    // (0, 0), viewport (10, 20) and scale 0.5 map logical (100, 40) to (60, 40).
    painter_.setWorldTransform(QTransform(scale, 0, 0, scale, m.viewportX - m.windowX * scale,
                                          m.viewportY - m.windowY * scale));
}

void QPainterSurface::Line(DrawPoint from, DrawPoint to, int colour, LineStyle style) {
    UsePen(colour, style);
    painter_.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void QPainterSurface::Polyline(std::span<const DrawPoint> points, int colour) {
    UsePen(colour, LineStyle::Solid);
    painter_.drawPolyline(ToPolygon(points));
}

void QPainterSurface::Rectangle(DrawPoint topLeft, DrawPoint bottomRight, int colour) {
    UsePen(colour, LineStyle::Solid);
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(
        QRectF(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y));
}

void QPainterSurface::FillPolygon(std::span<const DrawPoint> points, int colour) {
    UsePen(colour, LineStyle::Solid);
    // Outline and fill use the same colour; the brush is cleared afterwards so shapes drawn later
    // stay unfilled.
    painter_.setBrush(Colour(colour));
    painter_.drawPolygon(ToPolygon(points));
    painter_.setBrush(Qt::NoBrush);
}

void QPainterSurface::Text(DrawPoint at, const std::string& text, const DrawFont& font, int colour,
                           int background, TextAnchor anchor) {
    QFont qfont(QString::fromStdString(InstalledFontFamily(font.face)));
    // A zero or negative height becomes 1 pixel.
    qfont.setPixelSize(font.height > 0 ? font.height : 1);
    // The weight is clamped into Qt's 100..900 range before the cast.
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 100, 900)));
    const QString qtext = QString::fromStdString(text);
    const QFontMetricsF metrics(qfont);
    const double width = metrics.horizontalAdvance(qtext);
    const double height = metrics.height();
    double left = at.x, top = at.y;
    // The anchor moves the top left of the text box: centre by half the advance, right by all of
    // it, and vertically by half or all of the font's height.
    if (anchor.horizontal == HorizontalAnchor::Centre) left -= width / 2;
    if (anchor.horizontal == HorizontalAnchor::Right) left -= width;
    if (anchor.vertical == VerticalAnchor::Middle) top -= height / 2;
    if (anchor.vertical == VerticalAnchor::Bottom) top -= height;
    // A negative background leaves the area behind the text unpainted.
    if (background >= 0) painter_.fillRect(QRectF(left, top, width, height), Colour(background));
    painter_.setFont(qfont);
    painter_.setPen(Colour(colour));
    // The setPen above bypassed UsePen, so the cache is cleared to make the next line set its own
    // pen.
    penColour_ = -1;
    // drawText takes a baseline point, hence the ascent added to the box's top.
    painter_.drawText(QPointF(left, top + metrics.ascent()), qtext);
}

}  // namespace tav::qt
