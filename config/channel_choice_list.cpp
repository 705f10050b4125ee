/*
 * Builds the choice-list entries for channel slots and maps stored slot codes to list positions
 * and back. Positions 0..27 are channels and 28 is the "none" entry. The graph list appends two
 * further entries at 29 and 30.
 */
#include "config/channel_choice_list.h"

#include <cstdio>

#include "base/text_codec.h"
#include "config/list_choice.h"

namespace tav {
namespace {

constexpr int kChannels = 28;
constexpr int kNonePosition = kChannels;

}  // namespace

std::string ChannelEntryText(const SiteRecord& site, int channel) {
    const ChannelRecord& ch = site.channels[channel];
    char number[16];
    // The number is 1-based and padded to two columns: channel index 0 gives " 1 ".
    std::snprintf(number, sizeof number, "%2d ", channel + 1);
    // The name field is trimmed on the right and converted from CP932.
    return number + Cp932ToUtf8(TrimRight(FieldText(ch.name.data(), 8)));
}

std::vector<std::string> GraphSlotEntries(const SiteRecord& site) {
    std::vector<std::string> entries = MonitorSlotEntries(site);
    entries.push_back(kAirRoadTempEntry);
    entries.push_back(kWindEntry);
    return entries;
}

int GraphSlotPosition(uint8_t slot) {
    // Codes 28 and 29 sit one position higher because position 28 holds the "none" entry.
    if (slot == 28 || slot == 29) return slot + 1;
    return MonitorSlotPosition(slot);
}

uint8_t GraphSlotValue(int position, uint8_t stored) {
    // The inverse of GraphSlotPosition: position 29 stores 28 and position 30 stores 29.
    if (position == kNonePosition + 1 || position == kNonePosition + 2) {
        return static_cast<uint8_t>(position - 1);
    }
    return MonitorSlotValue(position, stored);
}

std::vector<std::string> MonitorSlotEntries(const SiteRecord& site) {
    std::vector<std::string> entries;
    for (int c = 0; c < kChannels; ++c) entries.push_back(ChannelEntryText(site, c));
    entries.push_back(kNoChannelEntry);
    return entries;
}

int MonitorSlotPosition(uint8_t slot) {
    // The empty-slot code is shown as the "none" entry at position 28.
    if (slot == kEmptySlot) return kNonePosition;
    return ListPosition(slot, 0, kChannels);
}

uint8_t MonitorSlotValue(int position, uint8_t stored) {
    // Choosing "none" stores kEmptySlot. Any other position goes to ChosenCode together with the
    // stored value.
    if (position == kNonePosition) return kEmptySlot;
    return static_cast<uint8_t>(ChosenCode(position, 0, kChannels, stored));
}

}  // namespace tav
