// Arbitrary bytes as a record line: parsed with both field counts, live and
// not, relabelled and normalised in the 256-byte line buffer, with the
// channel table's connections taken from the input.
//
// Input: 28 bytes of connected channels (signed), one byte of switches,
// then the line.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "config/site_record.h"
#include "recording/field_value.h"
#include "recording/record_line.h"

namespace {

using tav::ChannelValues;
using tav::RecordLine;

constexpr std::size_t kHeader = tav::kChannelCount + 1;

void Check(bool ok) {
    if (!ok) std::abort();
}

void CheckValues(const ChannelValues& values) {
    for (double v : values) Check(std::isfinite(v));
}

std::string_view TextOf(const RecordLine& line) {
    return std::string_view(line.data(), strnlen(line.data(), line.size()));
}

// A normalised line: NUL-terminated inside the buffer, its fields separated
// by commas after the stamp and closed by one LF.
void CheckNormalized(const RecordLine& line, int fieldCount) {
    const std::string_view text = TextOf(line);
    Check(text.size() < line.size());
    Check(text.size() > 20 && text.back() == '\n');
    int commas = 0;
    for (char c : text.substr(20, text.size() - 21)) {
        Check(c != '\n' && c != '\r');
        commas += c == ',';
    }
    Check(commas == fieldCount - 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kHeader) return 0;
    const uint8_t switches = data[tav::kChannelCount];
    const bool identity = (switches & 8) != 0;
    for (int ch = 0; ch < tav::kChannelCount; ++ch) {
        tav::currentSite.channels[ch].connectedChannel =
            identity ? static_cast<int16_t>(ch + 1) : static_cast<int8_t>(data[ch]);
    }
    tav::currentSite.tail.reflectConnections = switches & 1;
    const bool live = (switches & 2) != 0;
    static constexpr int16_t kCounts[] = {28, 12, 7, 0};
    tav::recordFieldCount = kCounts[(switches >> 4) & 3];
    const std::string_view input(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

    ChannelValues values;
    for (int n : {12, 28}) {
        const tav::ParsedRecord parsed = tav::ParseRecordLine(input, n, live, values);
        Check(parsed.historyIndex >= 0 && parsed.historyIndex < 600);
        Check(parsed.fieldCount == (n > 12 ? 28 : 12));
        CheckValues(values);
    }

    // The line buffer, filled past the input so that a line without a NUL
    // runs to the end of the buffer.
    RecordLine line;
    std::memset(line.data(), '7', line.size());
    std::memcpy(line.data(), input.data(), std::min(input.size(), line.size()));
    tav::RelabelMidnight(line);
    const tav::ParsedRecord parsed = tav::NormalizeRecordLine(line, values);
    Check(parsed.historyIndex >= 0 && parsed.historyIndex < 600);
    CheckValues(values);
    CheckNormalized(line, parsed.fieldCount);

    // With every channel on its own field, a normalised line prints the
    // values it reads: after one more pass nothing changes.
    if (identity && line[4] == '/') {
        RecordLine second = line;
        tav::NormalizeRecordLine(second, values);
        RecordLine third = second;
        tav::NormalizeRecordLine(third, values);
        Check(TextOf(second) == TextOf(third));
    }

    // The one-pass field reader agrees with FieldValue on the input's first
    // field.
    std::size_t end = 0;
    while (end < input.size() && end < 64 && input[end] != ',' && input[end] != '\0' &&
           input[end] != '\r' && input[end] != '\n') {
        ++end;
    }
    const std::string field(input.substr(0, end));
    tav::currentSite.channels[0].connectedChannel = 1;
    tav::ParseRecordLine("2010/03/15 14:25:07," + field + ",", 28, true, values);
    const double expected = tav::FieldValue(field);
    Check(values[0] == expected && std::signbit(values[0]) == std::signbit(expected));
    return 0;
}
