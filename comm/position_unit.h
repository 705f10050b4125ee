#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "comm/unit_frame.h"
#include "recording/record_line.h"

// The position unit's DLE-framed link on `GpsPort`, and the GGA test
// sentence. A frame is DLE, the payload with every DLE doubled, DLE ETX; the
// payload's last byte is a check character that makes the XOR of the payload
// from its second byte on zero (comm/unit_frame.h). The position frame's
// payload layout is in comm/position_fields.h.

namespace tav {

// Sends the start command (result of the write).
int SendStartFrame();
// Sends the stop command, waits 1 s, discards the port's input.
void SendStopFrame();
// 0 = a checked frame's payload is in `frame` (`length` bytes, check
// character included); −1 = no frame (nothing waiting, or a framing or check
// error, logged, and the waiting input discarded); −2 = a byte did not
// arrive (logged, the input kept).
int ReadUnitFrame(uint8_t (&frame)[kUnitFrameCapacity], std::size_t& length);
// Reads at most one frame and writes its position fields (17..27) into the
// line; true when it did, false (the line unchanged) when no good position
// frame came.
bool ApplyUnitFrame(RecordLine& line);
// The test-output command: opens or closes `GpsPort` for the GGA sentence.
void ToggleTestOutput();
// Writes the GGA test sentence (each tick while `ggaTestOutput` is set).
void SendTestSentence();
// The GGA test sentence for a time of day, without its CR.
std::string TestSentence(int hour, int minute, int second);

}  // namespace tav
