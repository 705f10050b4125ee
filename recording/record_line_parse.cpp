#include <algorithm>
#include <cmath>
#include <cstdint>

#include "config/site_record.h"
#include "recording/field_value.h"
#include "recording/record_layout.h"
#include "recording/record_line.h"

namespace tav {
namespace {

constexpr int kHistorySeconds = 60;

// Plain numbers read in one pass have at most this many digits.
constexpr int kMaxDigits = 15;
constexpr double kPowers[kMaxDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The minute and second of the stamp give the record's place in the
// ten-minute history. A leap second (60) shares the place of second 59.
void ReadHistoryIndex(std::string_view text, bool shortStamp, ParsedRecord& result) {
    const std::size_t minute = shortStamp ? 12 : 14;
    const std::size_t second = shortStamp ? 15 : 17;
    if (text.size() < second + 2) return;
    if (!IsDigit(text[minute]) || !IsDigit(text[minute + 1]) || !IsDigit(text[second]) ||
        !IsDigit(text[second + 1])) {
        return;
    }
    const int mm = (text[minute] - '0') * 10 + (text[minute + 1] - '0');
    const int ss = (text[second] - '0') * 10 + (text[second + 1] - '0');
    if (mm > 59 || ss > 60) return;
    result.historyIndex = (mm % 10) * kHistorySeconds + std::min(ss, kHistorySeconds - 1);
    result.stampValid = true;
}

// NUL, CR and LF end a line.
bool IsLineEnd(char c) {
    return static_cast<unsigned char>(c) <= '\r' && (c == '\0' || c == '\r' || c == '\n');
}

// One field, from `pos` to the next comma or the end of the line. Blank
// fields and plain decimal numbers ("  12.3", "+1500", "-0") are read here
// in one pass: a whole number below 10^15 divided by a power of ten is exact
// before the one rounding of the division, so the result is the correctly
// rounded value, as from_chars gives. Any other text is left to FieldValue.
// Returns the position after the field's comma, or the line's size when the
// line ends with this field.
std::size_t ReadField(std::string_view line, std::size_t pos, double& value) {
    const char* const s = line.data();
    const std::size_t size = line.size();
    const std::size_t start = pos;
    const auto fieldEnds = [&](std::size_t at) {
        return at == size || s[at] == ',' || IsLineEnd(s[at]);
    };
    const auto next = [&](std::size_t at) { return at < size && s[at] == ',' ? at + 1 : size; };

    while (pos < size && s[pos] == ' ') ++pos;
    if (fieldEnds(pos)) {
        value = pos == start ? 0.0 : kMissingValue;  // two adjacent commas, or blanks
        return next(pos);
    }
    bool negative = false;
    if (s[pos] == '+' || s[pos] == '-') {
        negative = s[pos] == '-';
        ++pos;
    }
    uint64_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    for (; pos < size && IsDigit(s[pos]) && digits < kMaxDigits; ++pos, ++digits) {
        mantissa = mantissa * 10 + static_cast<uint64_t>(s[pos] - '0');
    }
    if (pos < size && s[pos] == '.') {
        for (++pos; pos < size && IsDigit(s[pos]) && digits < kMaxDigits; ++pos, ++digits) {
            mantissa = mantissa * 10 + static_cast<uint64_t>(s[pos] - '0');
            ++fraction;
        }
    }
    if (digits > 0 && fieldEnds(pos)) {
        const double whole = static_cast<double>(mantissa);
        const double magnitude = fraction == 0 ? whole : whole / kPowers[fraction];
        value = negative ? -magnitude : magnitude;
        return next(pos);
    }
    while (!fieldEnds(pos)) ++pos;
    value = FieldValue(line.substr(start, pos - start));
    return next(pos);
}

// The fields after the stamp, up to the end of the line; the fields
// the line does not reach are missing.
void ReadFields(std::string_view line, std::size_t start, double (&fields)[kMaxRecordFields]) {
    std::size_t pos = start;
    for (double& field : fields) {
        if (pos >= line.size() || IsLineEnd(line[pos])) {
            field = kMissingValue;
            pos = line.size();
        } else {
            pos = ReadField(line, pos, field);
        }
    }
}

// A 16-point wind direction code 1..16 as whole degrees (16 is north, 0).
double WindDegrees(double code) {
    if (!(code >= 1.0 && code <= 16.0) || code != std::floor(code)) return kMissingValue;
    const double degrees = std::round(code * 22.5);
    return degrees >= 360.0 ? 0.0 : degrees;
}

// An old terminal's fields moved into the 28-field layout. Its
// fields 4 and 6 each land in two positions; the column of the decimal
// point in the line tells which of the two is the real one. Positions past
// field 27 do not exist and are not written.
void RearrangeOldFields(std::string_view text, int n, double (&f)[kMaxRecordFields]) {
    const int top = std::min(n + 1, kMaxRecordFields - 1);
    for (int i = top; i >= 8; --i) f[i] = f[i - 2];
    for (int i = 7; i >= 5; --i) f[i] = f[i - 1];
    const auto at = [&](std::size_t col) { return col < text.size() ? text[col] : '\0'; };
    if (at(41) == '.') {
        f[5] = kMissingValue;
    } else {
        f[4] = kMissingValue;
    }
    if (at(48) == '.' || at(49) == '.') {
        f[8] = kMissingValue;
    } else {
        f[7] = kMissingValue;
    }
    f[0] = WindDegrees(f[0]);
    f[9] = WindDegrees(f[9]);
}

// Channel ch takes field (connected channel − 1); a line read back
// from a file written with the reflect flag carries channel ch in field ch.
void StoreChannels(const double (&fields)[kMaxRecordFields], bool live, ChannelValues& values) {
    const bool byPosition = !live && currentSite.tail.reflectConnections != 0;
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const int source = byPosition ? ch : currentSite.channels[ch].connectedChannel - 1;
        values[ch] = source >= 0 && source < kMaxRecordFields ? fields[source] : kMissingValue;
    }
}

}  // namespace

ParsedRecord ParseRecordLine(std::string_view line, int n, bool live, ChannelValues& values) {
    // The stamp and the columns an old line is judged by lie in its head.
    constexpr std::size_t kHeadLength = 50;
    const std::string_view head = LineText(line.substr(0, kHeadLength));
    const bool shortStamp = HasTwoDigitYear(head);

    ParsedRecord result;
    ReadHistoryIndex(head, shortStamp, result);
    result.fieldCount = n > kShortRecordFields ? kMaxRecordFields : kShortRecordFields;

    double fields[kMaxRecordFields];
    // A line that ends inside its head is all head.
    ReadFields(head.size() < kHeadLength ? head : line, shortStamp ? kShortStampWidth : kStampWidth,
               fields);
    if (shortStamp) RearrangeOldFields(head, n, fields);
    StoreChannels(fields, live, values);
    return result;
}

}  // namespace tav
