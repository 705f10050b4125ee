/*
 * Dead-reckons the KP once a second from a speed channel and proposes the whole kilometre for a KP
 * set. The step works on a KpReckoning: either the caller's own, or a copy of the live KpState
 * that is taken and written back under liveKpMutex, so SetCurrentKp and LiveKp never see or
 * overwrite half a step.
 */
#include "recording/kp_tracking.h"

#include <cmath>
#include <mutex>

#include "recording/visibility_correction.h"
#include "state/channel_roles.h"
#include "state/kp_state.h"

namespace tav {
namespace {

// Held by every read-modify-write of the live KP: the step (acquisition
// thread) and the KP set (user-interface thread).
std::mutex liveKpMutex;

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

}  // namespace

// The step falls back from the vehicle speed to the speed channel, and a missing reading reuses
// the previous second's kpStep. Example: 36 km/h gives 36 / 3600 = 0.01 km.
void AdvanceKp(ChannelValues& v, KpReckoning& state) {
    const int vehicleSpeed = ChannelRoles.vehicleSpeed;
    const int speed = ChannelRoles.speed;
    double step = state.kpStep;
    if (!IsChannel(vehicleSpeed)) {
        if (IsChannel(speed) && !IsMissing(v[speed])) step = v[speed] / 3600.0;
        if (!IsChannel(speed)) step = 0.0;  // nothing to reckon from
    } else if (IsMissing(v[vehicleSpeed])) {
        const int windSpeed = ChannelRoles.windSpeed;
        const int windDir = ChannelRoles.windDir;
        if (IsChannel(windSpeed)) v[windSpeed] = kMissingValue;
        if (IsChannel(windDir)) v[windDir] = kMissingValue;
    } else {
        step = v[vehicleSpeed] / 3600.0;
    }
    state.kpStep = step;
    state.currentKp = state.kpDirection == 1 ? state.currentKp - step : state.currentKp + step;
    const int kpChannel = ChannelRoles.kpChannel;
    if (IsChannel(kpChannel)) v[kpChannel] = state.currentKp;
}

void AdvanceKp(ChannelValues& v) {
    std::lock_guard lock(liveKpMutex);
    KpReckoning state{KpState.currentKp, KpState.kpDirection, KpState.kpStep};
    AdvanceKp(v, state);
    // kpDirection is only read, so only the step and the KP are written back.
    KpState.kpStep = state.kpStep;
    KpState.currentKp = state.currentKp;
}

void SetCurrentKp(double kp) {
    std::lock_guard lock(liveKpMutex);
    KpState.currentKp = kp;
}

KpReckoning LiveKp() {
    std::lock_guard lock(liveKpMutex);
    return {KpState.currentKp, KpState.kpDirection, KpState.kpStep};
}

void ApplySecondStep(ChannelValues& values) {
    CorrectVisibility(values.data());
    AdvanceKp(values);
}

void ApplySecondStep(ChannelValues& values, KpReckoning& kp) {
    CorrectVisibility(values.data());
    AdvanceKp(values, kp);
}

double ProposeKpSet(double currentKp, int kpDirection) {
    double whole = std::trunc(currentKp);
    double proposal;
    // Example: increasing from 12.3 or 12.0 gives 13 and from −2.3 gives −2, because trunc goes
    // toward zero; decreasing from 12.7 gives 12 and from −2.3 gives −3.
    if (kpDirection != 1) {
        proposal = currentKp >= 0 ? whole + 1 : whole;
    } else {
        proposal = currentKp < 0 ? whole - 1 : whole;
    }
    return proposal + 0.0;  // never −0
}

}  // namespace tav
