/*
 * Copies the data record for a playback second into the shared live-bar texts under LiveData's
 * lock. Small helpers truncate text into fixed char arrays.
 */
#include "video/playback_cursor.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "comm/replay_position.h"
#include "config/channel_values.h"
#include "review/record_store.h"
#include "state/channel_roles.h"
#include "state/display_state.h"
#include "state/live_data.h"
#include "state/review_state.h"

namespace tav {
namespace {

template <std::size_t N>
void SetText(std::array<char, N>& field, const std::string& text) {
    // Truncates so the terminator always fits: a 10-char text in a 4-byte field keeps 3 chars.
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field.data(), text.data(), n);
    field[n] = '\0';
}

template <std::size_t N>
void SetRoleText(std::array<char, N>& field, const ChannelValues& values, int role) {
    // A role outside 0..kChannelCount-1 shows seven spaces in place of a value.
    const bool isChannel = role >= 0 && role < kChannelCount;
    SetText(field, isChannel ? FormatChannelValue(values[role], role) : std::string("       "));
}

}  // namespace

void ShowReplayedSecond(long n) {
    // Only records both counted by the review state and held by the store are shown: 100 counted
    // but 90 stored allows seconds 0..89.
    const int count = std::min<int>(ReviewState.recordCount, DataRecords.Count());
    if (n < 0 || n >= count) {
        char text[24];
        std::snprintf(text, sizeof text, "%ld", n);
        std::lock_guard lock(LiveData.mutex);
        SetText(LiveData.timeText, text);
    } else {
        const int r = static_cast<int>(n);
        // The record is read before locking, and the position text is updated after unlocking.
        const ChannelValues values = DataRecords.Values(r);
        {
            std::lock_guard lock(LiveData.mutex);
            SetText(LiveData.timeText, ClockStamp(DataRecords.Time(r)));
            LiveData.values = values;
            SetRoleText(LiveData.kpText, values, ChannelRoles.kpChannel);
            SetRoleText(LiveData.speedText, values, ChannelRoles.vehicleSpeed);
            SetRoleText(LiveData.headingText, values, ChannelRoles.vehicleHeading);
        }
        UpdatePositionText(values);
    }
    DisplayState.liveBarDirty = 1;
}

}  // namespace tav
