#include "recording/fixed_format.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tav {
namespace {

constexpr int kFastMaxPrecision = 2;
constexpr double kScale[kFastMaxPrecision + 1] = {1.0, 10.0, 100.0};
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";
// Scaled magnitudes below this are whole numbers of at most 15 digits that
// a double and a uint64_t hold exactly.
constexpr double kFastLimit = 1e15;
// Adding 2^52 to a magnitude below 2^52 leaves no bits for a fraction, so
// the sum is rounded to a whole number, ties to even.
constexpr double kRoundingBias = 4503599627370496.0;

// The rare values: NaN, infinities, huge numbers, other precisions.
int FormatWithPrintf(char* out, std::size_t capacity, double value, const FixedFormat& f) {
    const char* pattern =
        f.plusSign ? (f.zeroPad ? "%+0*.*f" : "%+*.*f") : (f.zeroPad ? "%0*.*f" : "%*.*f");
    char text[512];
    int n = std::snprintf(text, sizeof text, pattern, f.width, f.precision, value);
    if (n < 0 || static_cast<std::size_t>(n) >= sizeof text) return -1;
    if (static_cast<std::size_t>(n) > capacity) return -1;
    std::memcpy(out, text, static_cast<std::size_t>(n));
    return n;
}

}  // namespace

int FormatFixed(char* out, std::size_t capacity, float value, const FixedFormat& f) {
    const double v = value;  // exact
    const int p = f.precision;
    if (p < 0 || p > kFastMaxPrecision) return FormatWithPrintf(out, capacity, v, f);
    // A float has 24 significant bits and 10^2 needs 7, so the scaled value
    // is exact; rounding it to a whole number with ties to even is what
    // printf does with the exact binary value.
    const double scaled = std::fabs(v) * kScale[p];
    if (!(scaled < kFastLimit)) return FormatWithPrintf(out, capacity, v, f);
    const double biased = scaled + kRoundingBias;
    uint64_t q = static_cast<uint64_t>(biased - kRoundingBias);

    // The digits from the right, two at a time: the decimals, the point,
    // then the whole part (at least one digit).
    char digits[24];
    char* const end = digits + sizeof digits;
    char* d = end;
    if (p == 1) {
        *--d = static_cast<char>('0' + q % 10);
        q /= 10;
        *--d = '.';
    } else if (p == 2) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * (q % 100), 2);
        q /= 100;
        *--d = '.';
    }
    while (q >= 100) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * (q % 100), 2);
        q /= 100;
    }
    if (q >= 10) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * q, 2);
    } else {
        *--d = static_cast<char>('0' + q);
    }
    const int body = static_cast<int>(end - d);
    // printf keeps the sign of negative values that round to zero ("-0").
    const char sign = std::signbit(v) ? '-' : (f.plusSign ? '+' : '\0');
    const int length = body + (sign != '\0' ? 1 : 0);
    const int total = length < f.width ? f.width : length;
    if (static_cast<std::size_t>(total) > capacity) return -1;

    char* o = out;
    const int pad = total - length;
    if (f.zeroPad) {
        if (sign != '\0') *o++ = sign;
        for (int i = 0; i < pad; ++i) *o++ = '0';
    } else {
        for (int i = 0; i < pad; ++i) *o++ = ' ';
        if (sign != '\0') *o++ = sign;
    }
    for (int i = 0; i < body; ++i) o[i] = d[i];
    return total;
}

}  // namespace tav
