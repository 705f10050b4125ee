/*
 * Corrects one record's magnetic heading pair. It reads the two channel roles and takes the
 * bearing of their vector. It maps that bearing through the direction table, turns it by 171
 * degrees, and writes a new vector of length 300 back into the same two channels.
 */
#include "recording/direction_correction.h"

#include <cstdint>

#include "recording/angle_routines.h"
#include "recording/correction_tables.h"
#include "state/channel_roles.h"

namespace tav {

namespace {

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

constexpr int kSensorTurn = 171;  // degrees added to the corrected direction
constexpr double kVectorLength = 300.0;

}  // namespace

void CorrectDirection(double v[kChannelCount]) {
    int east = ChannelRoles.magHeadingX.load();
    int north = ChannelRoles.magHeadingY.load();
    if (!IsChannel(east) || !IsChannel(north)) return;
    int a = BearingDeg(v[east], v[north]);
    if (a == kMissingIndex) return;
    // BearingDeg can return 360, one past the table's last index.
    a %= kDirectionTableSize;  // 360 counts as 0
    int64_t turned = (int64_t{CorrectionTables.direction[a]} + kSensorTurn) % kDirectionTableSize;
    int t = static_cast<int>(turned < 0 ? turned + kDirectionTableSize : turned);
    v[north] = CosDeg(t) * kVectorLength;
    v[east] = SinDeg(t) * kVectorLength;
}

}  // namespace tav
