#pragma once

#include <QPainter>
#include <QWidget>

// The time and KP graph displays drawn in the main view: the current page
// of the graph chosen last, on the view's ground colour.

namespace tav::qt {

// Paints the current graph page onto `view`.
void PaintGraphView(QPainter& painter, QWidget& view);

// Registers the painter for both graph displays with the view.
void InstallGraphViewPainter();

}  // namespace tav::qt
