#pragma once

class QPrinter;
class QWidget;

namespace tav::qt {

// The program's one printer: set up by the printer-setup command, used by
// every print.
QPrinter& ProgramPrinter();

// The printer-setup dialog on the program's printer; true when confirmed.
bool RunPrinterSetup(QWidget* parent);

}  // namespace tav::qt
