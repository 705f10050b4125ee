#pragma once

#include <string>

#include "recording/record_line.h"

// The position text of the live bar (latitude and longitude in degrees,
// minutes and seconds) and, while a recorded video is replayed with the
// position output on, the position sentence sent on `GpsPort` each time the
// text is rebuilt.

namespace tav {

inline constexpr std::size_t kPositionTextLength = 38;

// The position of one second's values as the text and the sentence use it.
struct PositionReport {
    std::string text;           // CP932, 38 bytes; blanks when no position is known
    bool known = false;         // latitude and longitude are there
    bool secondsKnown = false;  // both seconds values are there too
    int latitudeWhole = 0;      // degrees × 100 + minutes
    int latitudeTenths = 0;     // seconds × 10
    int longitudeWhole = 0;
    int longitudeTenths = 0;
};

// Builds the text and the sentence numbers from the channel values and the
// latitude and longitude channel roles. A latitude outside 0..90 or a
// longitude outside 0..180 (or either exactly 0) counts as no position; a
// seconds value outside 0..60 counts as missing.
PositionReport BuildPositionReport(const ChannelValues& values);

// The position sentence (without its CR LF).
std::string PositionSentence(const PositionReport& report);

// Opens `GpsPort` (9600 baud, no flow control) for the position output when
// the system settings allow it; sets `positionOutput` on success.
void StartReplayPositionOutput();

// Clears `positionOutput`, waits 1 s and closes `GpsPort` (when it was on).
void StopReplayPositionOutput();

// Rebuilds `positionText` (stored as UTF-8) from the values and, when
// `positionOutput` is set and the seconds are known, sends the sentence
// with CR LF.
void UpdatePositionText(const ChannelValues& values);

}  // namespace tav
