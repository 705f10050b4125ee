/*
 * Rewrites a record line's stamp in place so that 00:00:00 and 00:00:01 read as hour 24 of the
 * previous day, for both four-digit-year and two-digit-year stamps.
 */
#include "recording/record_layout.h"
#include "recording/record_line.h"

// The first two seconds of a day belong to the day before as its hour 24:
// 2010/03/01 00:00:01 is stamped 2010/02/28 24:00:01.

namespace tav {
namespace {

bool ReadTwoDigits(const char* s, int& value) {
    if (s[0] < '0' || s[0] > '9' || s[1] < '0' || s[1] > '9') return false;
    value = (s[0] - '0') * 10 + (s[1] - '0');
    return true;
}

void WriteTwoDigits(char* s, int value) {
    s[0] = static_cast<char>('0' + value / 10);
    s[1] = static_cast<char>('0' + value % 10);
}

bool IsLeapYear(int year, bool fullYear) {
    if (!fullYear) return year % 4 == 0;  // a two-digit year: 2000..2099
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int LastDayOfMonth(int month, int year, bool fullYear) {
    switch (month) {
        case 2:
            return IsLeapYear(year, fullYear) ? 29 : 28;
        case 4:
        case 6:
        case 9:
        case 11:
            return 30;
        default:
            return 31;
    }
}

}  // namespace

void RelabelMidnight(RecordLine& line) {
    const std::string_view text = LineText(std::string_view(line.data(), line.size()));
    // The stamp "yy/mm/dd hh:mm:ss" starts at column 2 of a four-digit-year
    // line (its century in columns 0 and 1) and at column 0 of an old one.
    bool fullYear;
    // Where the first '/' falls decides the year's width; a line too short for either stamp stays
    // unchanged.
    if (text.size() >= kStampTextLength && text[4] == '/') {
        fullYear = true;
    } else if (text.size() >= kShortStampTextLength && text[2] == '/') {
        fullYear = false;
    } else {
        return;
    }
    char* const s = line.data() + (fullYear ? 2 : 0);
    if (s[2] != '/' || s[5] != '/' || s[8] != ' ' || s[11] != ':' || s[14] != ':') return;

    int hour, minute, second;
    if (!ReadTwoDigits(s + 9, hour) || !ReadTwoDigits(s + 12, minute) ||
        !ReadTwoDigits(s + 15, second)) {
        return;
    }
    // Only seconds 0 and 1 of 00:00 are relabelled; the minute and second digits are kept.
    if (hour != 0 || minute != 0 || second > 1) return;

    int century = 0, year, month, day;
    if (fullYear && !ReadTwoDigits(line.data(), century)) return;
    if (!ReadTwoDigits(s, year) || !ReadTwoDigits(s + 3, month) || !ReadTwoDigits(s + 6, day)) {
        return;
    }
    if (month < 1 || month > 12 || day < 1 || day > 31) return;
    // A four-digit year is century × 100 plus the two digits after it, e.g. 20 and 10 give 2010.
    if (fullYear) year += century * 100;

    // Example: 2012/03/01 becomes 2012/02/29 and 2000/01/01 becomes 1999/12/31; a two-digit year
    // 00 wraps to 99.
    if (--day == 0) {
        if (--month == 0) {
            month = 12;
            year = fullYear ? (year + 9999) % 10000 : (year + 99) % 100;
        }
        day = LastDayOfMonth(month, year, fullYear);
    }

    // Only the date digits and the hour are rewritten; the separators and the line's length stay
    // as they were.
    if (fullYear) WriteTwoDigits(line.data(), year / 100);
    WriteTwoDigits(s, year % 100);
    WriteTwoDigits(s + 3, month);
    WriteTwoDigits(s + 6, day);
    WriteTwoDigits(s + 9, 24);
}

}  // namespace tav
