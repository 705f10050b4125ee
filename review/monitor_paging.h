#pragma once

// Turning the monitor's pages: pages 1 to 4, then the four-page overview,
// without wrapping round at either end.

namespace tav {

// Whether the next (or previous) page command would turn the page.
bool CanTurnMonitorPage(bool next);

// Turns the page by one and rewrites monitor.dat (a failed write is
// ignored); false, with nothing changed, at the end it would pass.
bool TurnMonitorPage(bool next);

}  // namespace tav
