#pragma once

#include <array>
#include <cstdint>

// The password lock's flags as the command enable rules consult them.
// User-interface thread only.

namespace tav {

inline constexpr int kLockGroupCount = 20;

struct AccessLockRecord {
    int32_t unlocked = 0;
    std::array<int32_t, kLockGroupCount> lockFlags{};
    int16_t securityOff = 0;  // copy of the system settings' field

    void Reset();
};

extern AccessLockRecord AccessLock;

}  // namespace tav
