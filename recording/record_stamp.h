#pragma once

#include <string_view>

#include "state/pc_clock.h"

// The time stamp at the start of a data line or a KP anchor line: either a
// four-digit year "YYYY/MM/DD hh:mm:ss" or an older two-digit one
// "YY/MM/DD hh:mm:ss" (recognised by a '/' as the third character). The
// year is kept as written (two digits stay two digits), so that lines of the
// same kind compare field by field.

namespace tav {

// Reads the six fields. Returns false when the line is too short or a field
// is not a number.
bool ParseStampTime(std::string_view line, ClockTime& time);

// A data line's stamp: it parses, with day 1..31 and hour 0..24.
bool IsDataLineStamp(std::string_view line, ClockTime& time);

inline bool SameSecond(const ClockTime& a, const ClockTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

}  // namespace tav
