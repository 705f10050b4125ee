#include "recording/record_line.h"

namespace tav {

std::atomic<int16_t> recordFieldCount{28};

ParsedRecord NormalizeRecordLine(RecordLine& line, ChannelValues& values) {
    const ParsedRecord parsed = ParseRecordLine(line, recordFieldCount.load(), true, values);
    // The printed line ends with the LF that takes the place of the comma
    // after its last field, wherever a wide value has moved that comma.
    FormatRecordLine(line, parsed.fieldCount, values);
    return parsed;
}

}  // namespace tav
