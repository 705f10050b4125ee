/*
 * Defines the one instance of each shared record, their Reset methods and the clock helpers. The
 * one-second cycle writes PcClock through Set while other threads read second() and Now().
 * ResetSharedState calls each record's Reset in turn but leaves ProgramFolder as it is. The clock
 * helpers convert between ClockTime fields, stamps and zone-free second counts.
 */
#include "state/shared_state.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tav {

ProgramFolderRecord ProgramFolder;
PcClockRecord PcClock;
LinkStateRecord LinkState;
RecordingStateRecord RecordingState;
LiveDataRecord LiveData;
ChannelRolesRecord ChannelRoles;
KpStateRecord KpState;
DisplayStateRecord DisplayState;
VideoStateRecord VideoState;
ReviewStateRecord ReviewState;
AccessLockRecord AccessLock;

// The second is stored inside the lock after the full time, so a reader that sees a new second()
// and then calls Now() gets a time at least that new.
void PcClockRecord::Set(const ClockTime& t) {
    std::lock_guard lock(mutex_);
    time_ = t;
    second_.store(t.second, std::memory_order_release);
}

ClockTime PcClockRecord::Now() const {
    std::lock_guard lock(mutex_);
    return time_;
}

int MillisecondsToNextSecond(std::chrono::system_clock::time_point now, int marginMs) {
    using namespace std::chrono;
    // Example: 12.300 s past a second with marginMs 20 gives intoSecond 300 ms and a wait of 1000
    // − 300 + 20 = 720 ms; exactly on a second the wait is a full 1020 ms.
    nanoseconds intoSecond = now.time_since_epoch() % seconds(1);
    // The % of a time before the epoch is negative; adding a second brings it back into 0..999 ms.
    if (intoSecond < nanoseconds(0)) intoSecond += seconds(1);
    const nanoseconds wait = seconds(1) - intoSecond + milliseconds(marginMs);
    // Rounding up means the tick never fires before the margin has passed.
    return static_cast<int>(ceil<milliseconds>(wait).count());
}

ClockTime ReadLocalTime() {
    // The precise clock: time() reads the kernel's coarse clock, which turns
    // to the new second up to a timer tick late, so a tick armed just past
    // the second would read the old one again and skip the next.
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    localtime_r(&now, &tm);
    ClockTime t;
    // tm counts years from 1900 and months from 0.
    t.year = static_cast<int16_t>(tm.tm_year + 1900);
    t.month = static_cast<int16_t>(tm.tm_mon + 1);
    t.day = static_cast<int16_t>(tm.tm_mday);
    t.hour = static_cast<int16_t>(tm.tm_hour);
    t.minute = static_cast<int16_t>(tm.tm_min);
    t.second = static_cast<int16_t>(tm.tm_sec);
    return t;
}

std::string ClockStamp(const ClockTime& t) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

// timegm reads the fields as UTC, so no zone or daylight shift enters, and it normalises
// out-of-range fields: hour 24 of day D counts the same as hour 0 of day D + 1.
std::time_t ClockSeconds(const ClockTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    return timegm(&tm);
}

// gmtime_r undoes ClockSeconds without any zone, so ClockTimeAt(ClockSeconds(t)) gives t back for
// in-range fields.
ClockTime ClockTimeAt(std::time_t seconds) {
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    return ClockTime{static_cast<int16_t>(tm.tm_year + 1900), static_cast<int16_t>(tm.tm_mon + 1),
                     static_cast<int16_t>(tm.tm_mday),        static_cast<int16_t>(tm.tm_hour),
                     static_cast<int16_t>(tm.tm_min),         static_cast<int16_t>(tm.tm_sec)};
}

void LinkStateRecord::Reset() {
    LinkConnected = 0;
    LinkReady = 0;
    LinkBusy = 0;
    FanOn = 0;
    DataTerminalPort = -1;
    GpsPort = -1;
    connectionType = 0;
    ggaTestOutput = 0;
    positionOutput = 0;
}

void RecordingStateRecord::Reset() {
    recording = 0;
    recordInterval = 1;
    linesLeft = 0;
    std::lock_guard lock(namesMutex);
    dataFileName.clear();
    kpFileName.clear();
    videoFileName.clear();
}

LiveValues LiveDataRecord::Snapshot() const {
    std::lock_guard lock(mutex);
    return static_cast<const LiveValues&>(*this);
}

void LiveDataRecord::Reset() {
    std::lock_guard lock(mutex);
    // Value-initialised LiveValues empties every text; values then go back to the missing marker,
    // since 0.0 would read as a real value.
    static_cast<LiveValues&>(*this) = LiveValues{};
    values.fill(kMissingValue);
}

void ChannelRolesRecord::Reset() {
    for (auto* role : {&windDirSensor, &windSpeedSensor, &airTemp, &speed, &roadTemp,
                       &visibilitySensor, &magHeadingY, &magHeadingX, &vehicleSpeed,
                       &vehicleHeading, &windDir, &windSpeed, &kpChannel, &visibility, &altitude,
                       &latitude, &latitudeNext, &longitude, &longitudeNext}) {
        role->store(kMissingIndex);
    }
    // Set after the loop, so the KP role alone starts at channel 0 while every other role starts
    // missing.
    kpChannel = 0;
}

void KpStateRecord::Reset() {
    currentKp = 0.0;
    kpDirection = 0;
    kpStep = 0.0;
}

void DisplayStateRecord::Reset() {
    viewMode = 0;
    lastViewCommand = 0;
    layoutDirty = 0;
    liveBarDirty = 0;
    fileBarDirty = 0;
    toolbarDirty = 0;
    listRefreshRequest = 0;
    viewRedrawRequest = 0;
    printing = 0;
    windowRect = WindowRect{};
    reviewWidth = 0;
    reviewHeight = 0;
    pageMarker = 0;
    pageIndex = 0;
    listFilling = false;
}

// Both fields take the mode, so lastViewCommand follows each view change made here.
void SetViewMode(int32_t mode) {
    DisplayState.viewMode = mode;
    DisplayState.lastViewCommand = mode;
}

void VideoStateRecord::Reset() {
    playing = 0;
    controlCode = 0;
    runState = 0;
    playbackPercent = 0;
}

void ReviewStateRecord::Reset() {
    selectedDataFile.clear();
    recordCount = 0;
    kpRecordCount = 0;
    monthlyLoaded = 0;
}

void AccessLockRecord::Reset() {
    unlocked = 0;
    lockFlags.fill(0);
    securityOff = 0;
}

void ResetSharedState() {
    PcClock.Reset();
    LinkState.Reset();
    RecordingState.Reset();
    LiveData.Reset();
    ChannelRoles.Reset();
    KpState.Reset();
    DisplayState.Reset();
    VideoState.Reset();
    ReviewState.Reset();
    AccessLock.Reset();
}

}  // namespace tav
