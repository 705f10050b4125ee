#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <mutex>
#include <string>

// The local date and time of the last cycle tick. Written by the one-second
// cycle only; the acquisition thread polls `second` and reads the whole time
// as one snapshot.

namespace tav {

struct ClockTime {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
};

class PcClockRecord {
  public:
    void Set(const ClockTime& t);
    ClockTime Now() const;
    int16_t second() const { return second_.load(std::memory_order_acquire); }
    void Reset() { Set(ClockTime{}); }

  private:
    mutable std::mutex mutex_;
    ClockTime time_{};
    std::atomic<int16_t> second_{0};
};

extern PcClockRecord PcClock;

// Reads the computer's local time.
ClockTime ReadLocalTime();

// Milliseconds from `now` until `marginMs` past the next second of the
// wall clock. The one-second tick is armed for that moment each time, so
// every tick reads a new second whatever the phase of the timer; the margin
// lets the local time already show it.
int MillisecondsToNextSecond(std::chrono::system_clock::time_point now, int marginMs);

// "YYYY/MM/DD hh:mm:ss": the stamp of record lines, KP anchors and the log.
std::string ClockStamp(const ClockTime& t);

// Seconds counted without time zones, so that every day has 86400 of them
// (hour 24 counts as the next day's hour 0), and back.
std::time_t ClockSeconds(const ClockTime& t);
ClockTime ClockTimeAt(std::time_t seconds);

}  // namespace tav
