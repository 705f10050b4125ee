/*
 * Reads the alarm file into a byte buffer and derives each channel's upper and lower limits from
 * its two alarms per side. Each value is scaled by the channel's output format. A side with
 * neither alarm on gets kMissingValue.
 */
#include "config/alarm_limits.h"

#include <algorithm>
#include <array>

#include "base/byte_order.h"
#include "base/error_log.h"
#include "config/block_file.h"
#include "config/settings_file_names.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// One side's limit from its two alarms (on flag, value).
double SideLimit(const uint8_t* alarm1, const uint8_t* alarm2, double divisor, bool upper) {
    double limit = kMissingValue;
    for (const uint8_t* alarm : {alarm1, alarm2}) {
        // An alarm counts only when its flag is exactly 1.
        if (GetInt32(alarm) != 1) continue;
        // For example, a value of 1234 with output format 3 gives divisor 100 and a limit of
        // 12.34.
        double value = GetInt32(alarm + 4) / divisor;
        if (limit == kMissingValue) {
            limit = value;
        } else {
            // The tighter alarm wins: upper alarms of 50 and 40 give 40, and lower alarms of 5 and
            // 8 give 8.
            limit = upper ? std::min(limit, value) : std::max(limit, value);
        }
    }
    return limit;
}

}  // namespace

double AlarmValueDivisor(int ch, int outputFormat) {
    // Index 8 is channel 9, and indexes 12 and up are channels 13..28.
    if (ch >= 12 || ch == 8 || outputFormat < 1 || outputFormat > 6) return 1.0;
    constexpr double kDivisors[6] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    return kDivisors[outputFormat - 1];
}

int ApplyAlarmLimits(SiteRecord& site) {
    std::array<uint8_t, kAlarmFileSize> bytes{};
    long n = ReadBlockPrefix(kAlarmFileName, bytes.data(), bytes.size());
    // An unopenable file is not logged here; only a short file is.
    if (n < 0) return -1;
    if (n < kAlarmFileSize) {
        LogError("alm.dat が短いため警報値を読み込めません");
        return -1;
    }
    for (int ch = 0; ch < kChannelCount; ++ch) {
        ChannelRecord& channel = site.channels[ch];
        // Channel index 2 starts at 280 + 2 × 32 = 344, with upper alarm 1 at +0, lower alarm 1 at
        // +8, upper alarm 2 at +16 and lower alarm 2 at +24.
        const uint8_t* block = bytes.data() + kAlarmSkippedBytes + ch * kAlarmBlockSize;
        double divisor = AlarmValueDivisor(ch, channel.outputFormat);
        channel.upperLimit = SideLimit(block, block + 16, divisor, true);
        channel.lowerLimit = SideLimit(block + 8, block + 24, divisor, false);
    }
    return 0;
}

}  // namespace tav
