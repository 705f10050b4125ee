#pragma once

// The start-up loads of the frame and the view, in their designed order.
// Missing settings or table files are not errors: each loader falls back to
// its defaults.

namespace tav {

// Frame creation, before the view: remember the current folder (the folder
// the program starts in) as the program folder, then the access-lock flags
// (secuflag.ini) from it.
void LoadFrameStartup();

// View creation, in the program folder: the point list and the channel
// defaults, the system settings (opening the lock when security is off),
// the monitor's page (monitor.dat, created when missing), the correction
// tables and the current point's channel settings.
void LoadViewStartup();

}  // namespace tav
