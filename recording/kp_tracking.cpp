#include "recording/kp_tracking.h"

#include <cmath>

#include "recording/visibility_correction.h"
#include "shell/shared_state/channel_roles.h"
#include "shell/shared_state/kp_state.h"

namespace tav {
namespace {

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

}  // namespace

void AdvanceKp(ChannelValues& v) {
    const int vehicleSpeed = ChannelRoles.vehicleSpeed;
    const int speed = ChannelRoles.speed;
    double step = KpState.kpStep;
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
    KpState.kpStep = step;
    double kp = KpState.currentKp;
    kp = KpState.kpDirection == 1 ? kp - step : kp + step;
    KpState.currentKp = kp;
    const int kpChannel = ChannelRoles.kpChannel;
    if (IsChannel(kpChannel)) v[kpChannel] = kp;
}

void ApplySecondStep(ChannelValues& values) {
    CorrectVisibility(values.data());
    AdvanceKp(values);
}

double ProposeKpSet(double currentKp, int kpDirection) {
    double whole = std::trunc(currentKp);
    double proposal;
    if (kpDirection != 1) {
        proposal = currentKp >= 0 ? whole + 1 : whole;
    } else {
        proposal = currentKp < 0 ? whole - 1 : whole;
    }
    return proposal + 0.0;  // never −0
}

}  // namespace tav
