#pragma once

#include <atomic>
#include <cstdint>

// The KP model's live state.

namespace tav {

struct KpStateRecord {
    std::atomic<double> currentKp{0.0};   // km
    std::atomic<int16_t> kpDirection{0};  // 0: KP increases ("起点　→　終点"), 1: decreases
    std::atomic<double> kpStep{0.0};      // km travelled in the last second

    void Reset();
};

extern KpStateRecord KpState;

}  // namespace tav
