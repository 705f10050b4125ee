#pragma once

#include "state/missing_value.h"

// The magnetic direction sensor's correction, applied to one record.

namespace tav {

// On the 28 channel values of one record: the bearing a of the vector
// (v[magHeadingX], v[magHeadingY]) (360 counts as 0) is corrected through the
// direction table, turned by 171 degrees into t, and the pair is replaced by
// (SinDeg(t) × 300, CosDeg(t) × 300). Left as it is when either role is
// missing or either component is missing or NaN.
void CorrectDirection(double v[kChannelCount]);

}  // namespace tav
