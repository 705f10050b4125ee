#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

// The state of the per-second recording. The file names are guarded by
// `namesMutex`; the flags and counters are atomics.

namespace tav {

struct RecordingStateRecord {
    std::atomic<int16_t> recording{0};       // flag
    std::atomic<int16_t> recordInterval{1};  // seconds: 1, 2, 5, … 1800
    std::atomic<int32_t> linesLeft{0};       // 32000 when recording starts

    std::mutex namesMutex;
    std::string dataFileName;   // .DAT
    std::string kpFileName;     // .KP
    std::string videoFileName;  // .wmv

    void Reset();
};

extern RecordingStateRecord RecordingState;

}  // namespace tav
