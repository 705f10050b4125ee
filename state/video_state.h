#pragma once

#include <atomic>
#include <cstdint>

// The video engine's state as the rest of the program sees it.

namespace tav {

enum VideoControlCode : int32_t {
    kVideoPlay = 4296,
    kVideoStop = 4297,
    kVideoPause = 4298,
    kVideoRun = 4302,
    kVideoStepForward = 4304,
    kVideoArm = 4904,
    kVideoStepBack = 4905,
};

struct VideoStateRecord {
    std::atomic<int16_t> playing{0};      // flag: a recorded video is replayed
    std::atomic<int32_t> controlCode{0};  // the last control code
    std::atomic<int32_t> runState{0};
    std::atomic<int16_t> playbackPercent{0};

    void Reset();
};

extern VideoStateRecord VideoState;

}  // namespace tav
