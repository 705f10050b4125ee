#pragma once

#include <atomic>
#include <cstdint>
#include <string>

// The file set loaded for review. User-interface thread, except the counts.

namespace tav {

struct ReviewStateRecord {
    std::string selectedDataFile;           // empty when none
    std::atomic<int32_t> recordCount{0};    // records of the per-second file; 0 = none
    std::atomic<int32_t> kpRecordCount{0};  // records of the KP file
    std::atomic<int16_t> monthlyLoaded{0};  // station monthly data (not built)

    void Reset();
};

extern ReviewStateRecord ReviewState;

}  // namespace tav
