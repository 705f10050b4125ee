#pragma once

#include <array>
#include <mutex>

#include "state/missing_value.h"

// The current values of the 28 channels, the current record line and the
// live-bar texts. Writers and readers on different threads hold `mutex`
// while they touch the fields; a reader takes a copy with Snapshot().

namespace tav {

inline constexpr int kLineBufferSize = 256;

struct LiveValues {
    std::array<double, kChannelCount> values{};
    std::array<char, kLineBufferSize> lineBuffer{};  // NUL-terminated record line
    std::array<char, 20> timeText{};                 // 19-character stamp
    std::array<char, 16> kpText{};
    std::array<char, 64> positionText{};  // 38 characters
    std::array<char, 16> speedText{};
    std::array<char, 16> headingText{};
};

struct LiveDataRecord : LiveValues {
    mutable std::mutex mutex;

    LiveDataRecord() { values.fill(kMissingValue); }

    LiveValues Snapshot() const;
    void Reset();
};

extern LiveDataRecord LiveData;

}  // namespace tav
