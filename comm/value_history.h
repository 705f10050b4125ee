#pragma once

#include "recording/record_line.h"

// The ten-minute history of the channel values: 600 seconds × 28 channels,
// one slot per (units digit of the minute) × 60 + second. Written by the
// per-second processing, read by the display; every access takes the
// history's lock.

namespace tav {

inline constexpr int kHistorySeconds = 600;

// Stores one record's values at `index` (0..599) and fills the seconds
// skipped since the previous record with the previous record's values. An
// index outside 0..599 is ignored.
void StoreHistory(int index, const ChannelValues& values);

// The values of one slot (all missing for an index outside 0..599).
ChannelValues HistoryAt(int index);

// The index of the latest stored record, −1 when none since the last clear.
int LastHistoryIndex();

}  // namespace tav
