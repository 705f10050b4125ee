#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "recording/fixed_format.h"

// The fixed layout of a record line: the time stamp, then 12 or 28 fields,
// each printed with the format of its position and followed by a comma; the
// comma after the last field is a line feed.
//
//   2010/03/15 14:25:07,  5,12.3,  1.0, 23.4,100.5,  3, 7,0.25,  +120,…
//   (a two-digit-year line from an old terminal: 10/03/15 14:25:07,…)

namespace tav {

inline constexpr int kMaxRecordFields = 28;
inline constexpr int kShortRecordFields = 12;

inline constexpr int kStampWidth = 20;       // "yyyy/mm/dd hh:mm:ss,"
inline constexpr int kShortStampWidth = 18;  // "yy/mm/dd hh:mm:ss,"
inline constexpr int kStampTextLength = 19;  // the stamp without its comma
inline constexpr int kShortStampTextLength = 17;

// The printf format of each field position.
inline constexpr FixedFormat kFieldFormats[kMaxRecordFields] = {
    {3, 0, false, false},  // 0   "%3.0f"
    {4, 1, false, false},  // 1   "%4.1f"
    {5, 1, false, false},  // 2   "%5.1f"
    {5, 1, false, false},  // 3
    {5, 1, false, false},  // 4
    {3, 0, false, false},  // 5   "%3.0f"
    {2, 0, false, false},  // 6   "%2.0f"
    {4, 2, false, false},  // 7   "%4.2f"
    {6, 0, true, false},   // 8   "%+6.0f"
    {3, 0, false, false},  // 9   "%3.0f"
    {4, 1, false, false},  // 10  "%4.1f"
    {2, 0, false, true},   // 11  "%02.0f"
    {6, 0, true, false},   // 12..27 "%+6.0f"
    {6, 0, true, false},  {6, 0, true, false}, {6, 0, true, false}, {6, 0, true, false},
    {6, 0, true, false},  {6, 0, true, false}, {6, 0, true, false}, {6, 0, true, false},
    {6, 0, true, false},  {6, 0, true, false}, {6, 0, true, false}, {6, 0, true, false},
    {6, 0, true, false},  {6, 0, true, false}, {6, 0, true, false},
};

// The characters of a line up to its end: the first NUL, CR or LF.
inline std::string_view LineText(std::string_view line) {
    std::size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (static_cast<unsigned char>(c) <= '\r' && (c == '\0' || c == '\r' || c == '\n')) break;
    }
    return line.substr(0, i);
}

// An old terminal's line: its fifth character is not '/', so its stamp has
// a two-digit year and its fields start at column 18.
inline bool HasTwoDigitYear(std::string_view text) { return text.size() < 5 || text[4] != '/'; }

}  // namespace tav
