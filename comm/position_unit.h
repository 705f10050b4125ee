#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "recording/record_line.h"

// The position unit's DLE-framed link on `GpsPort`, and the GGA test
// sentence. A frame is DLE, the payload with every DLE doubled, DLE ETX; the
// payload's last byte is a check character that makes the XOR of the payload
// from its second byte on zero.

namespace tav {

inline constexpr std::size_t kUnitFrameCapacity = 256;

// Sends the start command (result of the write).
int SendStartFrame();
// Sends the stop command, waits 1 s, discards the port's input.
void SendStopFrame();
// 0 = a checked frame's payload is in `frame` (`length` bytes); −1 = no
// frame (nothing waiting, or a framing or check error, logged); −2 = a byte
// did not arrive.
int ReadUnitFrame(uint8_t (&frame)[kUnitFrameCapacity], std::size_t& length);
// Reads at most one frame and writes its position fields into the line.
void ApplyUnitFrame(RecordLine& line);
// The test-output command: opens or closes `GpsPort` for the GGA sentence.
void ToggleTestOutput();
// Writes the GGA test sentence (each tick while `ggaTestOutput` is set).
void SendTestSentence();

// The bytes on the wire of a frame with this payload (the payload must
// already end with its check character). Used by the simulated unit.
std::string EncodeUnitFrame(std::string_view payload);
// The check character that completes a payload.
uint8_t UnitCheckCharacter(std::string_view payloadWithoutCheck);

}  // namespace tav
