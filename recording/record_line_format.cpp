#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "config/site_record.h"
#include "recording/fixed_format.h"
#include "recording/record_layout.h"
#include "recording/record_line.h"

namespace tav {
namespace {

// The characters the line may hold before its terminating NUL.
constexpr int kMaxLineText = kLineBufferSize - 1;

// The characters that fields pos..27 take when they are blank, with their
// commas.
constexpr auto kBlankLength = [] {
    std::array<int, kMaxRecordFields + 1> length{};
    for (int pos = kMaxRecordFields - 1; pos >= 0; --pos) {
        length[pos] = length[pos + 1] + kFieldFormats[pos].width + 1;
    }
    return length;
}();

// Leaves the 20-character four-digit-year stamp in columns 0..19. A
// two-digit-year stamp moves two columns right behind its century; a stamp
// that ends early is filled with blanks and closed by its comma.
void RebuildStamp(RecordLine& line) {
    const std::string_view text = LineText(std::string_view(line.data(), kStampWidth));
    char stamp[kStampWidth];
    std::size_t have = 0;
    if (HasTwoDigitYear(text)) {
        const bool lastCentury = !text.empty() && (text[0] == '9' || text[0] == '8');
        stamp[0] = lastCentury ? '1' : '2';
        stamp[1] = lastCentury ? '9' : '0';
        const std::size_t n = std::min<std::size_t>(text.size(), kShortStampWidth);
        std::memcpy(stamp + 2, text.data(), n);
        have = 2 + n;
    } else {
        have = std::min<std::size_t>(text.size(), kStampWidth);
        std::memcpy(stamp, text.data(), have);
    }
    if (have < kStampWidth) {
        std::memset(stamp + have, ' ', kStampWidth - have);
        stamp[kStampWidth - 1] = ',';
    }
    std::memcpy(line.data(), stamp, kStampWidth);
}

// The value of each field position. Channel ch feeds field
// (connected channel − 1), or field ch with the reflect flag; when two
// channels name one field the first one with a value keeps it. A connected
// channel outside 1..n names no field.
void CollectFieldValues(int n, const ChannelValues& values, double (&fields)[kMaxRecordFields]) {
    const bool reflect = currentSite.tail.reflectConnections != 0;
    std::fill(fields, fields + kMaxRecordFields, kMissingValue);
    for (int ch = 0; ch < n; ++ch) {
        const int target = reflect ? ch : currentSite.channels[ch].connectedChannel - 1;
        if (target < 0 || target >= n) continue;
        if (IsMissing(fields[target])) fields[target] = values[ch];
    }
}

// The value as the line stores it: single precision, or nothing when it is
// missing or beyond what a float holds (such a value could not be read back).
bool StorableFloat(double value, float& out) {
    if (!(std::fabs(value) <= FLT_MAX)) return false;
    out = static_cast<float>(value);
    return out != static_cast<float>(kMissingValue);
}

}  // namespace

void FormatRecordLine(RecordLine& line, int n, const ChannelValues& values) {
    n = std::clamp(n, 1, kMaxRecordFields);
    RebuildStamp(line);

    double fields[kMaxRecordFields];
    CollectFieldValues(n, values, fields);

    // Every field after the current one needs at least its blanks and its
    // comma (the last one its LF); what is left over bounds the current one.
    int reserved = kBlankLength[0] - kBlankLength[n];

    char* const begin = line.data();
    char* out = begin + kStampWidth;
    for (int pos = 0; pos < n; ++pos) {
        const FixedFormat& format = kFieldFormats[pos];
        reserved -= format.width + 1;
        const int room = kMaxLineText - static_cast<int>(out - begin) - 1 - reserved;
        int length = -1;
        float value;
        if (StorableFloat(fields[pos], value)) {
            length = FormatFixed(out, static_cast<std::size_t>(room), value, format);
        }
        if (length < 0) {  // missing, or too wide for the buffer
            std::memset(out, ' ', static_cast<std::size_t>(format.width));
            length = format.width;
        }
        out += length;
        *out++ = ',';
    }
    out[-1] = '\n';
    *out = '\0';
}

}  // namespace tav
