#pragma once

// The 16-point compass sector of a direction in degrees: 1 = NNE, 2 = NE …
// 15 = NNW, 16 = N. Each sector spans 22.5 degrees centred on its point.

namespace tav {

inline constexpr int kNoSector = 0;

// The sector of `degrees`, or kNoSector when the direction is below 0 or
// above 360 (which includes the missing value).
int DirectionSector(double degrees);

}  // namespace tav
