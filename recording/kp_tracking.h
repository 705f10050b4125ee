#pragma once

#include "recording/record_line.h"

// The running KP: dead reckoning from the vehicle speed once a second, and
// the proposal shown when the driver sets the KP at a post.

namespace tav {

// The KP step of one second, on its 28 channel values (in/out): advances
// `currentKp` by the speed (km/h) / 3600 in the direction of travel and
// writes it into the KP channel. Without a vehicle speed and a speed
// channel the KP does not advance.
void AdvanceKp(ChannelValues& values);

// The per-second step on one second's values: the visibility correction,
// then the KP step.
void ApplySecondStep(ChannelValues& values);

// The whole kilometre proposed by the KP set command: the next one in the
// direction of travel (kpDirection 1 = decreasing).
double ProposeKpSet(double currentKp, int kpDirection);

}  // namespace tav
