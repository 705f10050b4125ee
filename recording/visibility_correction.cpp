/*
 * Adds the stored offset to the visibility sensor's channels, then maps the first of them through
 * the correction table into the visibility channel. Nothing changes unless both role indices are
 * valid channels.
 */
#include "recording/visibility_correction.h"

#include <algorithm>

#include "recording/correction_tables.h"
#include "state/channel_roles.h"

namespace tav {

namespace {

bool IsChannel(int index) { return index >= 0 && index < kChannelCount; }

// The table entry for a corrected meter reading in mV.
int VisibilityIndex(double reading) {
    // Adding 0.5 and then truncating rounds to the nearest entry: 12.4 gives 12 and 12.5 gives 13.
    double rounded = reading + 0.5;
    if (!(rounded >= 0.0)) return 0;  // below 0, and NaN
    if (rounded > kVisibilityTableSize - 1) return kVisibilityTableSize - 1;
    return static_cast<int>(rounded);
}

}  // namespace

void CorrectVisibility(double v[kChannelCount]) {
    int visibility = ChannelRoles.visibility.load();
    int sensor = ChannelRoles.visibilitySensor.load();
    if (!IsChannel(visibility) || !IsChannel(sensor)) return;
    double offset = VisibilityOffset();
    // The four-channel block is cut at the last channel, so a sensor at 26 offsets only 26 and 27.
    int last = std::min(sensor + 3, kChannelCount - 1);
    for (int c = sensor; c <= last; ++c) v[c] += offset;
    // The lookup uses v[sensor] after its offset has been added.
    v[visibility] = CorrectionTables.visibility[VisibilityIndex(v[sensor])];
}

}  // namespace tav
