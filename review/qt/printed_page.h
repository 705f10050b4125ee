#pragma once

#include "review/print_mapping.h"

class QPainter;
class QPrinter;

// A printed page on Qt's printer: where the page lands on the printer's
// printable area, and the painter set to draw on it in logical units.

namespace tav::qt {

// The placement of a page whose content reaches from the mapping's origin
// to logical (farX, farY), on `printer` (its resolution and printable area).
PrintPlacement PlaceOnPrinter(const QPrinter& printer, const PrintMapping& mapping, int farX,
                              int farY);

// Sets `painter` to draw logical units through `placement` (isotropic:
// one scale for both axes).
void ApplyPlacement(QPainter& painter, const PrintPlacement& placement);

}  // namespace tav::qt
