#pragma once

// The program-wide marker for a value that is not there: −32767 as a double
// for channel values and limits, as an integer for channel indices and
// screen coordinates. Every reader compares with it before use.

namespace tav {

inline constexpr double kMissingValue = -32767.0;
inline constexpr int kMissingIndex = -32767;

inline constexpr int kChannelCount = 28;

inline bool IsMissing(double v) { return v == kMissingValue; }

}  // namespace tav
