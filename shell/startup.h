#pragma once

// The start-up loads of the frame and the view, in their designed order.
// Missing settings or table files are not errors: each loader falls back to
// its defaults.

namespace tav {

// Frame creation, before the view: the access-lock flags (secuflag.ini).
void LoadFrameStartup();

// View creation: remember the program folder, load the point list and the
// channel defaults, the system settings (opening the lock when security is
// off), the correction tables and the current point's channel settings.
void LoadViewStartup();

}  // namespace tav
