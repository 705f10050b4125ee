/*
 * Parses the time stamp at the head of a line into a ClockTime, reading each field as two
 * characters through TwoDigits. ParseStampTime picks the layout by whether a '/' is the third
 * character, and IsDataLineStamp adds range checks on day and hour.
 */
#include "recording/record_stamp.h"

namespace tav {
namespace {

// A two-character field: digits, optionally led by a blank.
bool TwoDigits(std::string_view line, std::size_t at, int16_t& out) {
    // A field that would run past the end of the line fails rather than reading beyond it.
    if (at + 2 > line.size()) return false;
    char a = line[at];
    char b = line[at + 1];
    if (b < '0' || b > '9') return false;
    // A leading blank makes a one-digit field, so " 7" gives 7.
    if (a == ' ') {
        out = static_cast<int16_t>(b - '0');
        return true;
    }
    if (a < '0' || a > '9') return false;
    out = static_cast<int16_t>((a - '0') * 10 + (b - '0'));
    return true;
}

}  // namespace

bool ParseStampTime(std::string_view line, ClockTime& t) {
    if (line.size() >= 3 && line[2] == '/') {
        return TwoDigits(line, 0, t.year) && TwoDigits(line, 3, t.month) &&
               TwoDigits(line, 6, t.day) && TwoDigits(line, 9, t.hour) &&
               TwoDigits(line, 12, t.minute) && TwoDigits(line, 15, t.second);
    }
    int16_t century = 0, year = 0;
    if (!TwoDigits(line, 0, century) || !TwoDigits(line, 2, year)) return false;
    // The year is rebuilt from two fields: century 12 and year 34 give 1234.
    t.year = static_cast<int16_t>(century * 100 + year);
    return TwoDigits(line, 5, t.month) && TwoDigits(line, 8, t.day) &&
           TwoDigits(line, 11, t.hour) && TwoDigits(line, 14, t.minute) &&
           TwoDigits(line, 17, t.second);
}

bool IsDataLineStamp(std::string_view line, ClockTime& t) {
    // Only day and hour are range-checked. Hour 24 is accepted because midnight seconds are
    // labelled as hour 24 of the day before.
    return ParseStampTime(line, t) && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 24;
}

}  // namespace tav
