// Arbitrary bytes from the position unit's port, through the framer as
// ReadUnitFrame drives it, and every good frame into a record line.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "comm/position_fields.h"
#include "comm/unit_frame.h"
#include "recording/record_line.h"

namespace {

tav::RecordLine BlankLine() {
    tav::RecordLine line{};
    std::memcpy(line.data(), "2024/05/06 07:08:09,", 20);
    tav::ChannelValues values;
    values.fill(tav::kMissingValue);
    tav::FormatRecordLine(line, 28, values);
    return line;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const tav::RecordLine blank = BlankLine();

    // The byte stream: a frame ends with a step other than kMore; the next
    // byte starts a new attempt.
    tav::UnitFramer framer;
    tav::RecordLine line = blank;
    for (size_t i = 0; i < size; ++i) {
        const tav::FrameStep step = framer.Feed(data[i]);
        if (step == tav::FrameStep::kMore) continue;
        if (step == tav::FrameStep::kFrame) {
            Check(framer.length() <= tav::kUnitFrameCapacity);
            tav::ApplyPositionPayload(framer.payload(), framer.length(), line);
            // The line keeps its length and its end.
            Check(line[189] == '\n' && line[190] == '\0');
            Check(std::memcmp(line.data(), blank.data(), 113) == 0);
        }
        framer.Reset();
    }

    // The input as a payload: encoding and framing give it back unchanged.
    if (size >= 1 && size <= tav::kUnitFrameCapacity) {
        std::string payload(reinterpret_cast<const char*>(data), size - 1);
        payload.push_back(static_cast<char>(tav::UnitCheckCharacter(payload)));
        const std::string wire = tav::EncodeUnitFrame(payload);
        framer.Reset();
        tav::FrameStep step = tav::FrameStep::kMore;
        size_t used = 0;
        while (used < wire.size() && step == tav::FrameStep::kMore) {
            step = framer.Feed(static_cast<uint8_t>(wire[used++]));
        }
        Check(step == tav::FrameStep::kFrame && used == wire.size());
        Check(framer.length() == payload.size() &&
              std::memcmp(framer.payload(), payload.data(), payload.size()) == 0);
    }
    return 0;
}
