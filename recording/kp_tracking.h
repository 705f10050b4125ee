#pragma once

#include "recording/record_line.h"

// The running KP: dead reckoning from the vehicle speed once a second, and
// the proposal shown when the driver sets the KP at a post.

namespace tav {

// A KP reckoning of its own, apart from the live `KpState`: the review's
// correction pass runs on one.
struct KpReckoning {
    double currentKp = 0.0;  // km
    int kpDirection = 0;     // 0: KP increases, 1: decreases
    double kpStep = 0.0;     // km travelled in the last second
};

// The KP step of one second, on its 28 channel values (in/out): advances
// `currentKp` by the speed (km/h) / 3600 in the direction of travel and
// writes it into the KP channel. Without a vehicle speed and a speed
// channel the KP does not advance.
void AdvanceKp(ChannelValues& values, KpReckoning& kp);

// The same step on the live `KpState`, as one step with respect to
// `SetCurrentKp`: a KP set while the step runs is never lost.
void AdvanceKp(ChannelValues& values);

// Sets the live KP (the driver's KP set), never in the middle of a step.
void SetCurrentKp(double kp);

// The live KP state as one snapshot.
KpReckoning LiveKp();

// The per-second step on one second's values: the visibility correction,
// then the KP step (on the live state, or on a reckoning of its own).
void ApplySecondStep(ChannelValues& values);
void ApplySecondStep(ChannelValues& values, KpReckoning& kp);

// The whole kilometre proposed by the KP set command: the next one in the
// direction of travel (kpDirection 1 = decreasing).
double ProposeKpSet(double currentKp, int kpDirection);

}  // namespace tav
