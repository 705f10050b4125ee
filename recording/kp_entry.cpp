/*
 * Checks the KP dialog's text character by character before converting it with from_chars, and
 * prints proposals in fixed notation. The sign is taken off and applied here, since from_chars
 * does not accept a leading '+'.
 */
#include "recording/kp_entry.h"

#include <charconv>
#include <cmath>

namespace tav {

bool ParseKpEntry(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int digits = 0;
    int points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            ++digits;
        } else if (c == '.') {
            ++points;
        } else {
            return false;
        }
    }
    // A lone sign or a bare "." has no digit, and "1.2.3" has two points; both are refused.
    if (digits == 0 || points > 1) return false;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}

std::string FormatKpEntry(double value) {
    char buf[400];
    // Fixed notation without a precision gives the shortest text that reads back exactly: 13.0
    // prints "13", 12.345 prints "12.345". 400 bytes hold the widest double.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

}  // namespace tav
