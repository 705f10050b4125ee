#include "comm/position_fields.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "recording/record_layout.h"

namespace tav {
namespace {

constexpr int kFieldWidth = 6;

int32_t Int32At(const uint8_t* p) {
    const uint32_t u = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                       static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(u);
}

uint16_t Uint16At(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Puts the value's text in the field's six columns. The field is only
// written where the line's text reaches past it, so the line's end (its LF
// and NUL) is never overwritten. A text wider than six characters cannot be
// a real reading: the field is left blank, as a missing value.
bool FieldInLine(std::size_t textEnd, int field) {
    return static_cast<std::size_t>(PositionFieldColumn(field)) + kFieldWidth <= textEnd;
}

void PutField(RecordLine& line, std::size_t textEnd, int field, const char* format, long value) {
    const std::size_t column = static_cast<std::size_t>(PositionFieldColumn(field));
    if (!FieldInLine(textEnd, field)) return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, format, value);
    if (n < 0 || n > kFieldWidth) {
        std::memset(&line[column], ' ', kFieldWidth);
    } else {
        std::memcpy(&line[column], text, kFieldWidth);
    }
}

}  // namespace

CoordinateFields DecodeCoordinate(int32_t value) {
    // Hundredths of an arc-second, half a hundredth away from zero, so a
    // coordinate west or south rounds like its mirror image. Rounding comes
    // before the split: 59.995″ and above carry into the minute (and 60′ into
    // the degree) instead of reading 60.00″.
    const int64_t hundredths = std::llround(value * (100.0 / 256.0));
    const int64_t wholeSeconds = hundredths / 100;  // toward zero
    const int64_t d = wholeSeconds / 3600;
    const int64_t m = (wholeSeconds % 3600) / 60;
    CoordinateFields f;
    f.whole = static_cast<int32_t>(d * 100 + m);
    f.seconds = static_cast<int32_t>(hundredths - (d * 3600 + m * 60) * 100);
    return f;
}

int32_t HeadingTenths(uint16_t value) { return static_cast<int32_t>(value * 3600L / 65536L); }

bool ApplyPositionPayload(const uint8_t* payload, std::size_t length, RecordLine& line) {
    if (payload == nullptr || length < kPositionPayloadLength) return false;
    if (payload[0] != '6' || payload[1] != '1') return false;

    const CoordinateFields first = DecodeCoordinate(Int32At(payload + 3));
    const CoordinateFields second = DecodeCoordinate(Int32At(payload + 7));
    const std::size_t end = LineText(std::string_view(line.data(), line.size())).size();

    PutField(line, end, 22, "%6ld", first.whole);
    PutField(line, end, 23, "%6ld", first.seconds);
    PutField(line, end, 20, "%6ld", second.whole);
    PutField(line, end, 21, "%6ld", second.seconds);
    PutField(line, end, 19, "%+6ld", static_cast<int16_t>(Uint16At(payload + 11)));
    PutField(line, end, 17, "%6ld", Uint16At(payload + 13));
    PutField(line, end, 18, "%6ld", HeadingTenths(Uint16At(payload + 15)));
    PutField(line, end, 24, "%6ld", Uint16At(payload + 17));
    PutField(line, end, 25, "%6ld", HeadingTenths(Uint16At(payload + 19)));
    PutField(line, end, 26, "%6ld", static_cast<int8_t>(payload[31]));
    PutField(line, end, 27, "%6ld", static_cast<int8_t>(payload[32]));
    return true;
}

void BlankPositionFields(RecordLine& line) {
    const std::size_t end = LineText(std::string_view(line.data(), line.size())).size();
    for (int field = kFirstPositionField; field <= kLastPositionField; ++field) {
        if (FieldInLine(end, field))
            std::memset(&line[PositionFieldColumn(field)], ' ', kFieldWidth);
    }
}

}  // namespace tav
