#include "review/kp_correction.h"

#include <vector>

#include "base/file_io.h"
#include "recording/kp_anchors.h"
#include "recording/kp_tracking.h"
#include "recording/record_stamp.h"
#include "review/record_store.h"
#include "state/channel_roles.h"
#include "state/review_state.h"

namespace tav {

std::string KpFilePathFor(const std::string& dataFile) {
    if (dataFile.size() < 3) return dataFile + "kp";
    return FindIgnoringCase(dataFile.substr(0, dataFile.size() - 3) + "kp");
}

void CorrectKp() {
    ReadKpFile(KpFilePathFor(ReviewState.selectedDataFile));
    // The pass reckons on a copy that starts at the live KP, in the KP
    // file's direction; the live state (a recording may be running) is left
    // alone.
    KpReckoning kp = LiveKp();
    kp.kpDirection = KpAnchors.direction;
    kp.kpStep = 0.0;

    const int n = DataRecords.Count();
    const int kpChannel = ChannelRoles.kpChannel;
    const bool hasKp = kpChannel >= 0 && kpChannel < kChannelCount;

    // First pass: dead reckoning, and the anchors matched in file order.
    std::vector<int> matchRecord;
    std::vector<double> matchRaw;
    for (int r = 0; r < n; ++r) {
        ApplySecondStep(DataRecords.Values(r), kp);
        const int m = static_cast<int>(matchRecord.size());
        if (m < KpAnchors.count && SameSecond(DataRecords.Time(r), KpAnchors.time[m])) {
            matchRecord.push_back(r);
            matchRaw.push_back(hasKp ? DataRecords.Value(r, kpChannel) : 0.0);
        }
    }

    // Second pass: rescale between the matched anchors.
    if (hasKp && n > 0 && !matchRecord.empty()) {
        const std::size_t matched = matchRecord.size();
        std::size_t a = 0;
        double scale = 1.0;
        double base = DataRecords.Value(0, kpChannel);
        double baseRaw = base;
        for (int r = 0; r < n; ++r) {
            const double raw = DataRecords.Value(r, kpChannel);
            if (IsMissing(raw)) continue;
            if (a < matched && r == matchRecord[a]) {
                base = KpAnchors.kp[a];
                DataRecords.SetValue(r, kpChannel, base);
                baseRaw = matchRaw[a];
                ++a;
                if (a < matched) {
                    const double divisor = matchRaw[a] - baseRaw;
                    scale = divisor != 0.0 ? (KpAnchors.kp[a] - base) / divisor : 1.0;
                }
            } else {
                DataRecords.SetValue(r, kpChannel, (raw - baseRaw) * scale + base);
            }
        }
    }
}

}  // namespace tav
