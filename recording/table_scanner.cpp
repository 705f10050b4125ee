/*
 * Implements a cursor over table text that imitates scanf-style conversions. Each reader skips
 * leading blanks, takes what it recognises and moves pos_ forward, so calls must follow the file's
 * field order. ReadInt builds its value digit by digit. ReadDouble only finds the extent of the
 * number, then hands that span to strtod_l under a C locale. A failed read still moves the cursor
 * past any sign, point or exponent prefix it took, so the next read starts after it.
 */
#include "recording/table_scanner.h"

#include <locale.h>
#include <stdlib.h>

#include <climits>
#include <string>

namespace tav {

namespace {

// Space, tab, LF, VT, FF and CR: the set isspace uses in the C locale.
bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Numbers in the tables always use '.', whatever locale the window layer sets.
locale_t ClassicLocale() {
    // The locale is built once on the first call and kept for the life of the process.
    static locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

}  // namespace

void TableScanner::SkipBlanks() {
    while (pos_ < text_.size() && IsBlank(text_[pos_])) ++pos_;
}

bool TableScanner::IsDigitAt(std::size_t pos) const {
    return pos < text_.size() && text_[pos] >= '0' && text_[pos] <= '9';
}

std::size_t TableScanner::SkipDigits(std::size_t pos) const {
    while (IsDigitAt(pos)) ++pos;
    return pos;
}

void TableScanner::SkipWord() {
    SkipBlanks();
    while (pos_ < text_.size() && !IsBlank(text_[pos_])) ++pos_;
}

bool TableScanner::ReadInt(int& out) {
    SkipBlanks();
    bool negative = false;
    if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
        negative = text_[pos_] == '-';
        ++pos_;  // a sign is taken even when no digit follows
    }
    if (!IsDigitAt(pos_)) return false;
    long long value = 0;
    for (; IsDigitAt(pos_); ++pos_) {
        // Digits are still consumed once the value passes INT_MAX, but accumulation stops, so the
        // long long cannot overflow before the clamp below.
        if (value <= INT_MAX) value = value * 10 + (text_[pos_] - '0');
    }
    if (negative) value = -value;
    // The clamp comes after negation: "-2147483648" gives exactly INT_MIN, and "-99999999999" is
    // held at INT_MIN.
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    out = static_cast<int>(value);
    return true;
}

bool TableScanner::ReadDouble(double& out) {
    SkipBlanks();
    std::size_t start = pos_;
    std::size_t p = pos_;
    if (p < text_.size() && (text_[p] == '+' || text_[p] == '-')) ++p;
    std::size_t intEnd = SkipDigits(p);
    // A number needs a digit before or after the point: ".5" and "5." qualify, but a lone "." or
    // "-" does not.
    bool digits = intEnd > p;
    p = intEnd;
    if (p < text_.size() && text_[p] == '.') {
        std::size_t fracEnd = SkipDigits(p + 1);
        digits = digits || fracEnd > p + 1;
        p = fracEnd;
    }
    if (!digits) {
        pos_ = p;  // the sign and point read so far are used up
        return false;
    }
    if (p < text_.size() && (text_[p] == 'e' || text_[p] == 'E')) {
        std::size_t q = p + 1;
        if (q < text_.size() && (text_[q] == '+' || text_[q] == '-')) ++q;
        if (!IsDigitAt(q)) {
            pos_ = q;  // "1e" or "1e+" begins a number but is none
            return false;
        }
        p = SkipDigits(q);
    }
    pos_ = p;
    // strtod_l gets a copy limited to the scanned span, so it converts exactly what the scanner
    // accepted.
    std::string number(text_.substr(start, p - start));
    out = strtod_l(number.c_str(), nullptr, ClassicLocale());
    return true;
}

bool TableScanner::Match(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
        ++pos_;
        return true;
    }
    return false;
}

}  // namespace tav
