#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The position unit's framing, free of any port: a frame on the wire is
// DLE (0x10), the payload with every DLE byte sent twice, DLE ETX (0x03).
// The payload's first byte is an identifier, the second a command or reply
// code, the last a check character chosen so that the XOR of every payload
// byte after the first one, the check character included, is zero.

namespace tav {

inline constexpr uint8_t kDle = 0x10;
inline constexpr uint8_t kEtx = 0x03;
inline constexpr std::size_t kUnitFrameCapacity = 256;

// What one received byte did to the frame being read.
enum class FrameStep {
    kMore,       // the frame goes on
    kFrame,      // DLE ETX closed a frame with a good check character
    kNotAFrame,  // the first byte was not DLE
    kBadEscape,  // DLE followed by a byte other than DLE or ETX
    kBadCheck,   // the check character does not match
    kTooLong,    // the payload does not fit the 256-byte frame buffer
};

// Reads one frame byte by byte. After any step other than kMore the framer
// must be Reset() before the next frame.
class UnitFramer {
  public:
    FrameStep Feed(uint8_t byte);
    void Reset() { state_ = State::kStart, length_ = 0; }

    // The unstuffed payload, check character included (valid after kFrame).
    const uint8_t* payload() const { return payload_; }
    std::size_t length() const { return length_; }

  private:
    enum class State { kStart, kData, kEscape };
    FrameStep Store(uint8_t byte);
    FrameStep Close() const;

    State state_ = State::kStart;
    std::size_t length_ = 0;
    uint8_t payload_[kUnitFrameCapacity] = {};
};

// The check character that completes a payload.
uint8_t UnitCheckCharacter(std::string_view payloadWithoutCheck);

// The bytes on the wire of a frame with this payload (the payload must
// already end with its check character).
std::string EncodeUnitFrame(std::string_view payload);

}  // namespace tav
