#pragma once

#include <cstddef>

// Fixed-point number text for the record line's fields: the same characters
// as snprintf with "%[+][0]<width>.<precision>f" gives for a value widened from
// float, without calling snprintf for ordinary values.

namespace tav {

// One fixed-point conversion: "%[+][0]<width>.<precision>f".
struct FixedFormat {
    int width = 0;
    int precision = 0;
    bool plusSign = false;  // '+' flag: a sign also before non-negative values
    bool zeroPad = false;   // '0' flag: pad with zeros after the sign
};

// Writes `value` as snprintf(…, format, double(value)) would, without a
// terminating NUL, into `out` of `capacity` characters. Returns the number
// of characters written, or −1 when the text would not fit (then `out` holds
// nothing useful).
int FormatFixed(char* out, std::size_t capacity, float value, const FixedFormat& format);

}  // namespace tav
