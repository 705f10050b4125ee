/*
 * Unframes and frames position-unit messages. Feed is a three-state machine: it waits for the
 * opening DLE, stores data bytes, and after a DLE either stores one DLE (an unstuffed pair),
 * closes on ETX or rejects the escape. Closing XORs the payload bytes after the first one.
 * UnitCheckCharacter computes that XOR for sending, and EncodeUnitFrame adds the stuffing and the
 * DLE ETX trailer.
 */
#include "comm/unit_frame.h"

namespace tav {

FrameStep UnitFramer::Feed(uint8_t byte) {
    switch (state_) {
        case State::kStart:
            if (byte != kDle) return FrameStep::kNotAFrame;
            state_ = State::kData;
            return FrameStep::kMore;
        case State::kData:
            if (byte == kDle) {
                state_ = State::kEscape;
                return FrameStep::kMore;
            }
            return Store(byte);
        case State::kEscape:
            // The state returns to data before any branch, so a doubled DLE continues the frame.
            state_ = State::kData;
            if (byte == kEtx) return Close();
            if (byte == kDle) return Store(byte);
            return FrameStep::kBadEscape;
    }
    return FrameStep::kNotAFrame;
}

FrameStep UnitFramer::Store(uint8_t byte) {
    // The 257th payload byte is refused with kTooLong and not stored.
    if (length_ >= kUnitFrameCapacity) return FrameStep::kTooLong;
    payload_[length_++] = byte;
    return FrameStep::kMore;
}

FrameStep UnitFramer::Close() const {
    uint8_t x = 0;
    // Starting at index 1 skips the identifier. With payload 41 05 02 07, 05^02^07 = 0 gives
    // kFrame, and a payload of one byte or none also XORs to 0.
    for (std::size_t i = 1; i < length_; ++i) x ^= payload_[i];
    return x == 0 ? FrameStep::kFrame : FrameStep::kBadCheck;
}

uint8_t UnitCheckCharacter(std::string_view payloadWithoutCheck) {
    uint8_t x = 0;
    // Same XOR without the check byte: for 41 05 02 it returns 07.
    for (std::size_t i = 1; i < payloadWithoutCheck.size(); ++i) {
        x ^= static_cast<uint8_t>(payloadWithoutCheck[i]);
    }
    return x;
}

std::string EncodeUnitFrame(std::string_view payload) {
    std::string wire;
    wire.reserve(payload.size() + 8);
    wire.push_back(static_cast<char>(kDle));
    for (char c : payload) {
        wire.push_back(c);
        // Only DLE is doubled; a lone ETX in the payload cannot end the frame because only DLE ETX
        // does.
        if (static_cast<uint8_t>(c) == kDle) wire.push_back(c);
    }
    wire.push_back(static_cast<char>(kDle));
    wire.push_back(static_cast<char>(kEtx));
    return wire;
}

}  // namespace tav
