#pragma once

#include "state/missing_value.h"

// The visibility step of the per-second routine: the visibility meter's
// readings get the voltage offset and the first of them is turned into a
// visibility through the 1001-entry table.

namespace tav {

// On the 28 channel values of one second. Only when a channel plays the
// `visibility` role and one plays `visibilitySensor` (s): the offset is added
// to v[s] .. v[s + 3] (those of them that are channels; a missing value is
// offset like any other), then v[visibility] := table[i] with
// i = v[s] + 0.5 truncated toward zero, held within 0..1000 (NaN uses 0).
// Without both roles the values are left as they are.
void CorrectVisibility(double v[kChannelCount]);

}  // namespace tav
