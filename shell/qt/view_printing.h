#pragma once

class QPrinter;

// The displays the view draws, on paper: the graph page shown and the live
// monitor, in the printed colours through the print mapping of their
// content.

namespace tav::qt {

// Prints the view's display of `lastViewCommand` / `viewMode` on one page
// of `printer`; false when the printer cannot be opened.
bool PrintViewPage(QPrinter& printer);

}  // namespace tav::qt
