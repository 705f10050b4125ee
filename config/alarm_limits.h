#pragma once

#include "config/site_record.h"

// "alm.dat", written by other software and only read here: 280 bytes that
// are skipped, then for each of the 28 channels eight 32-bit integers: upper
// alarm 1 on (1) and value, lower alarm 1 on and value, upper alarm 2 on and
// value, lower alarm 2 on and value. The values count the channel's last
// displayed decimal.

namespace tav {

inline constexpr int kAlarmSkippedBytes = 280;
inline constexpr int kAlarmBlockSize = 8 * 4;
inline constexpr int kAlarmFileSize = kAlarmSkippedBytes + 28 * kAlarmBlockSize;

// The divisor of an alarm value: 10^(format − 1) for output formats 1..6 on
// channels 1..12 except channel 9 (`ch` is the index 0..27); 1 otherwise.
double AlarmValueDivisor(int ch, int outputFormat);

// When "alm.dat" is in the program folder, replaces every channel's upper
// limit by the smaller of its enabled upper alarms and its lower limit by the
// larger of its enabled lower alarms (−32767 when neither alarm of a side is
// on). A file too short to hold all 28 channels is logged and ignored, so
// the limits stay as the point file has them. Returns 0 when the limits were
// replaced, −1 otherwise.
int ApplyAlarmLimits(SiteRecord& site);

}  // namespace tav
