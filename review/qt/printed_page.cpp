/*
 * Places a printed page on a QPrinter's printable area and sets a painter to draw in logical units
 * through that placement.
 */
#include "review/qt/printed_page.h"

#include <QPainter>
#include <QPrinter>
#include <QTransform>

namespace tav::qt {

PrintPlacement PlaceOnPrinter(const QPrinter& printer, const PrintMapping& mapping, int farX,
                              int farY) {
    return PlacePrintedPage(mapping, farX, farY, printer.resolution(), printer.width(),
                            printer.height());
}

void ApplyPlacement(QPainter& painter, const PrintPlacement& placement) {
    const double s = placement.scale;
    // Maps logical (x, y) to ((x − originX)·s, (y − originY)·s): with origin (−100, −40) and s =
    // 2, logical (0, 0) lands at device (200, 80).
    painter.setWorldTransform(
        QTransform(s, 0, 0, s, -placement.originX * s, -placement.originY * s));
}

}  // namespace tav::qt
