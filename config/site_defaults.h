#pragma once

#include "config/site_record.h"

// The settings of a new observation point.

namespace tav {

// A point record holding the defaults: blank name and telephone, line type 3,
// the standard weather channels 1..12, unused channels 13..28, save interval
// "none", "COM1" at 9600, output folder "..\data" and the default monitor
// and graph slots.
SiteRecord DefaultSiteRecord();

// Fills the current point's record with the defaults and clears the channel
// roles (every role −32767, `kpChannel` 0).
void SetSiteDefaults();

}  // namespace tav
