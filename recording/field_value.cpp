#include "recording/field_value.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "state/live_data.h"
#include "state/missing_value.h"

namespace tav {
namespace {

// A number too large or too small for a double: too small reads as zero,
// too large cannot be a measurement and reads as missing.
double OutOfRangeValue(std::string_view number) {
    const std::size_t e = number.find_first_of("eE");
    bool tiny = true;
    if (e != std::string_view::npos) {
        tiny = e + 1 < number.size() && number[e + 1] == '-';
    } else {
        for (char c : number) {
            if (c == '.') break;
            if (c >= '1' && c <= '9') tiny = false;
        }
    }
    return tiny ? 0.0 : kMissingValue;
}

double NumberValue(std::string_view number) {
    const std::size_t dot = number.find('.');
    if (dot != std::string_view::npos && number.find('.', dot + 1) != std::string_view::npos) {
        return 0.0;
    }
    const char* p = number.data();
    const char* const end = p + number.size();
    if (p < end && *p == '+') {  // from_chars takes no leading '+'
        ++p;
        if (p < end && (*p == '+' || *p == '-')) return 0.0;
    }
    double value = 0.0;
    const auto [stop, ec] = std::from_chars(p, end, value);
    if (ec == std::errc::invalid_argument) return 0.0;
    if (ec == std::errc::result_out_of_range) {
        return OutOfRangeValue(std::string_view(p, static_cast<std::size_t>(stop - p)));
    }
    if (!std::isfinite(value)) return kMissingValue;  // "inf", "nan"
    return value;
}

}  // namespace

double FieldValue(std::string_view field) {
    if (field.empty()) return 0.0;
    if (field.back() == ' ') return kMissingValue;
    field.remove_prefix(field.find_first_not_of(' '));
    if (field.find(' ') == std::string_view::npos) return NumberValue(field);
    char packed[kLineBufferSize];
    std::size_t n = 0;
    for (char c : field) {
        if (c == ' ') continue;
        if (n == sizeof packed) return 0.0;  // longer than any line: no number
        packed[n++] = c;
    }
    return NumberValue(std::string_view(packed, n));
}

}  // namespace tav
