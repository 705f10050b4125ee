#pragma once

#include "config/site_record.h"

// Finds the channels that play fixed roles by the beginning of their element
// names (CP932 bytes) and stores their indices in `ChannelRoles`.

namespace tav {

// Every role starts at −32767 (`kpChannel` at 0). Each channel is tested
// against the prefixes in a fixed order; the first match decides and a
// channel gets at most one role. A later channel replaces an earlier one of
// the same role, except for "視程計", where the first stays. "北緯" and
// "東経" take their channel and the next one, which is not tested for a
// name; on the last channel, which has no next one, they give no role.
void FindChannelRoles(const SiteRecord& site);

}  // namespace tav
