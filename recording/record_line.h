#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string_view>

#include "state/live_data.h"
#include "state/missing_value.h"

// The record line: one second of measurements as text, a time stamp and 12
// or 28 fixed-format fields (layout in record_layout.h). The acquisition
// thread keeps the current second in such a line, the recorder writes it to
// the data files, and every reader of a data file parses it.
//
// The channel table decides which field feeds which channel: channel ch
// reads field (connected channel of ch) − 1. With the point's reflect flag
// set, a formatted line carries channel ch in field ch, and a line that is
// not live is read back the same way.

namespace tav {

// A record line in the shared line buffer: NUL-terminated text that never
// grows past the buffer.
using RecordLine = std::array<char, kLineBufferSize>;
using ChannelValues = std::array<double, kChannelCount>;

// The current record field count: how many fields the lines of the connected
// terminal carry. 28 from the start; the TEST poll sets it from each reply.
extern std::atomic<int16_t> recordFieldCount;

struct ParsedRecord {
    // (units digit of the minute) × 60 + second: the record's place in the
    // ten-minute history, always 0..599.
    int historyIndex = 0;
    // False when the stamp's minute and second could not be read; the
    // history index is 0 then and the caller keeps its previous index.
    bool stampValid = false;
    // 28 when more than 12 fields were asked for, else 12.
    int fieldCount = 12;
};

// Rebuilds a two-digit-year stamp as a four-digit one ("19" before a year
// starting with 9 or 8, else "20"), keeps the 20-character stamp and
// appends the n fields (1..28) from the channel values; a missing value is
// written as blanks of its field's width. Ends the line with LF and a NUL.
// A value too wide for what is left of the buffer is written as missing, so
// the line keeps every field and its LF.
void FormatRecordLine(RecordLine& line, int n, const ChannelValues& values);

// Reads the 28 fields after the stamp into the channel values (missing
// fields as −32767). The line ends at its first NUL, CR or LF. `n` is the
// terminal's field count; `live` is true for the current second of the
// acquisition, false for lines read back from files.
ParsedRecord ParseRecordLine(std::string_view line, int n, bool live, ChannelValues& values);
inline ParsedRecord ParseRecordLine(const RecordLine& line, int n, bool live,
                                    ChannelValues& values) {
    return ParseRecordLine(std::string_view(line.data(), line.size()), n, live, values);
}

// Parses a live line with `recordFieldCount` and prints it again in the
// record format with the field count found. The line then ends with the LF
// after its last field: column 77 for 12 fields, 189 for 28, further right
// on a line widened by a value wider than its field.
ParsedRecord NormalizeRecordLine(RecordLine& line, ChannelValues& values);

// Stamps the first two seconds of a day (00:00:00 and 00:00:01) as hour 24
// of the previous day. Other lines, and lines whose stamp cannot be read,
// stay unchanged.
void RelabelMidnight(RecordLine& line);

}  // namespace tav
