#pragma once

// A stored code shown in a drop-down list. A code the list offers shows its
// entry; a code it does not offer (written by another installation or an
// older version) shows no entry and is kept as stored unless the user picks
// one.

namespace tav {

inline constexpr int kNoEntry = -1;

// The list position of `code` when positions 0..count−1 stand for the codes
// first..first+count−1; kNoEntry otherwise.
inline int ListPosition(int code, int first, int count) {
    return code >= first && code < first + count ? code - first : kNoEntry;
}

// The code to store for list position `position`: `stored` when no entry is
// chosen.
inline int ChosenCode(int position, int first, int count, int stored) {
    return position >= 0 && position < count ? first + position : stored;
}

}  // namespace tav
