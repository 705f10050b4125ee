#include "config/channel_values.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "config/site_record.h"
#include "state/missing_value.h"

namespace tav {
namespace {

const ChannelRecord* Channel(int ch) {
    return ch >= 0 && ch < kChannelCount ? &currentSite.channels[ch] : nullptr;
}

// "Rounded" throughout the conversions: half up, also for negative values.
double RoundHalfUp(double x) { return std::floor(x + 0.5); }

constexpr std::array<std::string_view, 17> kDirectionNames = {
    "    NNE", "     NE", "    ENE", "      E", "    ESE", "     SE",
    "    SSE", "      S", "    SSW", "     SW", "    WSW", "      W",
    "    WNW", "     NW", "    NNW", "      N", "      C"};

// Mode 7: stored volume from the water level, 0 at or below 26, linear
// between the table's points and along the last segment above 30, rounded
// to a multiple of 10.
double StoredVolume(double r) {
    constexpr double kLevels[5] = {26, 27, 28, 29, 30};
    constexpr double kVolumes[5] = {0, 8300, 23400, 49350, 86700};
    if (!(r > kLevels[0])) return 0.0;
    int i = 0;
    while (i < 3 && r > kLevels[i + 1]) ++i;
    double v = kVolumes[i] + (r - kLevels[i]) * (kVolumes[i + 1] - kVolumes[i]);
    return std::floor((v + 5.0) / 10.0) * 10.0;
}

// Mode 8: inflow from the water level.
double Inflow(double r) { return r <= 29.0 ? 0.0 : std::pow(r - 29.0, 1.5) * 64.19; }

// "%7.<precision>f" of v cut to seven characters, written into `out` (at
// least 8 bytes) without snprintf: the scaled value is rounded as printf
// rounds the exact binary value. Returns false, having written nothing, when
// the value is too large or its scaled form falls on a tie; the caller then
// uses snprintf.
bool FormatFixedFast(double v, int precision, char* out) {
    constexpr double kScales[6] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};
    double scaled = std::fabs(v) * kScales[precision];
    if (!(scaled < 0x1p52)) return false;  // also NaN and infinity
    double whole = std::floor(scaled);
    double fraction = scaled - whole;  // exact below 2^52
    // Rounding the product is monotonic and every half below 2^52 is a
    // double, so the product lies on the same side of a half as the exact
    // value, or exactly on it: only then is printf's tie rule needed.
    if (fraction == 0.5) return false;
    uint64_t r = static_cast<uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

    char digits[32];
    char* p = digits + sizeof digits;
    for (int i = 0; i < precision; ++i, r /= 10) *--p = static_cast<char>('0' + r % 10);
    if (precision > 0) *--p = '.';
    do {
        *--p = static_cast<char>('0' + r % 10);
        r /= 10;
    } while (r != 0);
    if (std::signbit(v)) *--p = '-';
    std::size_t length = static_cast<std::size_t>(digits + sizeof digits - p);
    std::size_t pad = length < 7 ? 7 - length : 0;
    std::memset(out, ' ', pad);
    std::memcpy(out + pad, p, std::min<std::size_t>(length, 7 - pad));
    out[7] = '\0';
    return true;
}

}  // namespace

int DirectionSector(double degrees) {
    if (!(degrees >= 0.0 && degrees <= 360.0)) return kNoSector;
    const int sector = (static_cast<int>(degrees / 11.25) + 1) / 2;
    return sector == 0 ? 16 : sector;
}

std::string_view DirectionName(double degrees) {
    const int sector = DirectionSector(degrees);
    return sector == kNoSector ? "      N" : kDirectionNames[sector - 1];
}

std::string FormatChannelValue(double value, int ch) {
    if (value == kMissingValue) return std::string(7, ' ');
    const ChannelRecord* channel = Channel(ch);
    int format = channel != nullptr ? channel->outputFormat : 1;
    value += value >= 0.0 ? 0.000002 : -0.000002;
    char text[32];
    switch (format) {
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
            if (!FormatFixedFast(value, format - 1, text)) {
                std::snprintf(text, sizeof text, "%7.*f", format - 1, value);
            }
            break;
        case 7:
            return std::string(DirectionName(value));
        case 8:
            if (std::fabs(value) < 2147483647.0) {
                int hhmm = static_cast<int>(value);
                std::snprintf(text, sizeof text, "  %02d:%02d", hhmm / 100, hhmm % 100);
                break;
            }
            [[fallthrough]];
        default:
            if (!FormatFixedFast(value, 0, text)) std::snprintf(text, sizeof text, "%7.0f", value);
            break;
    }
    return std::string(text, strnlen(text, 7));  // cut to seven characters
}

double ParseValueText(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c != ' ') digits += c;
    }
    if (digits.empty()) return kMissingValue;
    const char* p = digits.data();
    const char* end = p + digits.size();
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    // Only decimal numbers: no "inf", "nan" or hexadecimal forms.
    if (p == end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;
    double value = 0.0;
    auto [last, ec] = std::from_chars(p, end, value, std::chars_format::general);
    if (ec != std::errc() || last == p) return 0.0;
    return negative ? -value : value;
}

double ConvertChannelValue(double raw, int ch) {
    if (raw == kMissingValue) return kMissingValue;
    const ChannelRecord* channel = Channel(ch);
    if (channel == nullptr) return raw;
    double a = channel->a;
    double b = channel->b;
    switch (channel->conversionMode) {
        case 1:
        case 9:
            return raw * a + b;
        case 2:
            return raw;
        case 3:
            return kMissingValue;
        case 4: {
            double d = raw * 2.0 * a - 1015.0 - b;
            return d < 1.0 ? 0.0 : std::log10(d);
        }
        case 5:
            return RoundHalfUp((raw * a + b) * 2.0) / 2.0;
        case 6:
            return RoundHalfUp((raw * a + b) * 0.2) / 0.2;
        case 7:
            return StoredVolume(raw) * a + b;
        case 8:
            return Inflow(raw) * a + b;
        default:
            return raw;
    }
}

double RevertChannelValue(double value, int ch) {
    if (value == kMissingValue) return kMissingValue;
    const ChannelRecord* channel = Channel(ch);
    if (channel == nullptr) return value;
    double a = channel->a;
    double b = channel->b;
    int mode = channel->conversionMode;
    if (mode == 2 || mode == 3 || mode < 1 || mode > 9) return value;
    if (a == 0.0) return kMissingValue;
    if (mode == 4) {
        if (std::trunc(value) == 0.0) return value;
        return (std::pow(10.0, value) + 1015.0 + b) / (2.0 * a);
    }
    return (value - b) / a;
}

}  // namespace tav
