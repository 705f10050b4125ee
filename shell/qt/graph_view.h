#pragma once

#include <QPainter>
#include <QWidget>

// The time and KP graph displays in the main view: the current page of the
// graph chosen last on the view's ground, and the graph dialog a right
// click opens.

namespace tav::qt {

// Paints the current graph page onto `view`.
void PaintGraphView(QPainter& painter, QWidget& view);

// Opens the graph dialog of the current display over `view` and carries out
// its result: redraw, print, or (KP graph) copy the view to the clipboard.
void OpenGraphDialog(QWidget& view);

// Registers the painter and the right click of both graph displays with the
// view.
void InstallGraphView();

}  // namespace tav::qt
