#pragma once

#include "shell/commands.h"

// The live monitor's commands: "ﾃﾞｰﾀﾀｰﾐﾅﾙのﾘｱﾙﾀｲﾑﾃﾞｰﾀをﾓﾆﾀｰ表示する" (F2)
// shows it in place of another display, and while it is shown the page
// commands turn its pages.

namespace tav {

// Whether the view shows the live monitor (display mode 0 or 1).
bool MonitorShown();

extern const CommandHook kMonitorCommandHook;

}  // namespace tav
