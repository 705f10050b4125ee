#pragma once

#include <cstdint>
#include <span>

#include "state/access_lock.h"

// "secuflag.ini" in the program folder: the 20 lock flags of the access lock,
// 4 bytes each, little-endian, no header, in the order of the groups below.
// A group whose flag is non-zero guards its commands while the lock is
// closed (`unlocked` is not 1).

namespace tav {

inline constexpr const char* kAccessLockFileName = "secuflag.ini";
inline constexpr int kAccessLockFileSize = kLockGroupCount * 4;

struct LockGroup {
    const char* label;  // the group's check box in the lock settings
    std::span<const int32_t> commands;
};

// The 20 groups in file order (group n is element n − 1).
std::span<const LockGroup> LockGroups();

// The group (1..20) that guards command `id`, or 0 when none does.
int LockGroupOf(int32_t id);

// At frame creation: fills `AccessLock.lockFlags` from the file. When the
// file is missing all flags are 0 and nothing is logged. A file shorter
// than 80 bytes, or one that exists but cannot be read, is logged and
// leaves all flags 0. Bytes past the 80th are ignored. Returns 0 when the
// flags were read, −1 otherwise.
int LoadAccessLockFlags();

}  // namespace tav
