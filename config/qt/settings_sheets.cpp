#include "config/qt/settings_sheets.h"

namespace tav::qt {

// The sheets are not built yet: nothing is shown and nothing changes.
bool RunGraphPageSheet(QWidget*) { return false; }

bool RunMonitorPageSheet(QWidget*) { return false; }

}  // namespace tav::qt
