#pragma once

#include <QPainter>
#include <QWidget>

// The live monitor painted on the main view: every paint draws the pages
// shown in full from the current values and the value history. A pending
// update (display mode 1) is done by that paint, and the mode goes back to
// 0 so that the next record asks for the next one.

namespace tav::qt {

void PaintMonitorView(QPainter& painter, QWidget& view);

}  // namespace tav::qt
