#pragma once

#include <atomic>
#include <cstdint>

// The instrument link. Threads coordinate through these 16-bit flags.

namespace tav {

struct LinkStateRecord {
    std::atomic<int16_t> LinkConnected{0};  // flag: the link is connected
    std::atomic<int16_t> LinkReady{0};      // 1: a poll may start; acquisition thread's run flag
    std::atomic<int16_t> LinkBusy{0};       // 1: an operator command or acquisition owns the link
    std::atomic<int16_t> FanOn{0};          // flag: the fan was last switched on
    std::atomic<int16_t> DataTerminalPort{-1};  // serial port number in use, −1 closed
    std::atomic<int16_t> GpsPort{-1};           // serial port number in use, −1 closed
    std::atomic<int16_t> connectionType{0};     // 1..4 of the current point; 4 = vehicle unit
    std::atomic<int16_t> ggaTestOutput{0};      // GGA test sentence each tick
    std::atomic<int16_t> positionOutput{0};     // replayed position sent during playback

    void Reset();
};

extern LinkStateRecord LinkState;

}  // namespace tav
