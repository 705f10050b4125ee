#pragma once

#include <string>
#include <vector>

#include "config/site_record.h"

// The channel drop-down lists of the graph and monitor settings sheets: one
// entry "%2d %s" (number and element name) per channel of the point, the
// entry for none (twelve blanks), and for the graph pages the two combined
// items. A stored slot byte outside the list shows no entry and is kept
// unless the user picks one.

namespace tav {

inline constexpr uint8_t kEmptySlot = 255;
inline constexpr const char* kNoChannelEntry = "            ";  // twelve blanks
inline constexpr const char* kAirRoadTempEntry = "29 気温・路温";
inline constexpr const char* kWindEntry = "30 風速・風向";

// "%2d %s" of channel index 0..27 (UTF-8, the name without trailing blanks).
std::string ChannelEntryText(const SiteRecord& site, int channel);

// Entries of the graph slot lists: channels 1..28, none, then the combined
// items 29 and 30 (slot values 0..27, 255, 28, 29).
std::vector<std::string> GraphSlotEntries(const SiteRecord& site);
int GraphSlotPosition(uint8_t slot);
uint8_t GraphSlotValue(int position, uint8_t stored);

// Entries of the monitor slot and trend lists: channels 1..28 and none (slot
// values 0..27, 255).
std::vector<std::string> MonitorSlotEntries(const SiteRecord& site);
int MonitorSlotPosition(uint8_t slot);
uint8_t MonitorSlotValue(int position, uint8_t stored);

}  // namespace tav
