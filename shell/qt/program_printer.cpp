/*
 * Holds the program's single printer and runs the page setup dialog on it, so the chosen settings
 * carry over to every later print.
 */
#include "shell/qt/program_printer.h"

#include <QPageSetupDialog>
#include <QPrinter>

namespace tav::qt {

QPrinter& ProgramPrinter() {
    // A function-local static: it is built on the first call and shared by every caller after
    // that.
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

bool RunPrinterSetup(QWidget* parent) {
    QPageSetupDialog dialog(&ProgramPrinter(), parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tav::qt
