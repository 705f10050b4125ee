#pragma once

#include <string>
#include <vector>

#include "config/site_record.h"

// The printed settings list of a point: the point line, the output folder
// line, the communication line, the channel table's heading and one row per
// channel. The lines are laid out in CP932 bytes as the printer columns
// expect and returned in UTF-8.

namespace tav {

std::vector<std::string> SettingsListLines(const SiteRecord& site);

}  // namespace tav
