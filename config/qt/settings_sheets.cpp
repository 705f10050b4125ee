/*
 * Runs the graph and monitor sheets over the current point's record in memory.
 */
#include "config/qt/settings_sheets.h"

#include "config/qt/CGrpPg.h"
#include "config/qt/CMonPg.h"
#include "config/site_record.h"

namespace tav::qt {

bool RunGraphPageSheet(QWidget* parent) {
    CGrpPg sheet(currentSite, parent);
    // A cancelled sheet leaves currentSite unchanged. Only OK copies the sheet's form back into
    // it.
    if (sheet.exec() != QDialog::Accepted) return false;
    StoreGraphPageForm(sheet.form(), currentSite);
    return true;
}

bool RunMonitorPageSheet(QWidget* parent) {
    CMonPg sheet(currentSite, parent);
    if (sheet.exec() != QDialog::Accepted) return false;
    StoreMonitorPageForm(sheet.form(), currentSite);
    return true;
}

}  // namespace tav::qt
