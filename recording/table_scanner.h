#pragma once

#include <cstddef>
#include <string_view>

// Reads the correction table files the way the stream functions of the C
// library read them with "%s", "%d", "%lf" and literal characters: blanks and
// line ends (CR LF or LF) before a number or word are skipped, a conversion
// takes the longest text that is or begins a number, and a failed match
// leaves the cursor where the next read starts again. A file that fails once
// in the middle of a row therefore fails at the same place on every later
// read, which keeps the rest of a table unchanged.

namespace tav {

class TableScanner {
  public:
    explicit TableScanner(std::string_view text) : text_(text) {}

    // "%s" without storing: skips blanks, then one word up to the next blank
    // or line end.
    void SkipWord();

    // "%d": a decimal integer with an optional sign; values beyond the int
    // range are held at its limits. False when no number starts here.
    bool ReadInt(int& out);

    // "%lf": a decimal number with optional sign, fraction and exponent.
    // False when no number starts here (`out` is then left as it was).
    bool ReadDouble(double& out);

    // A literal character of the format: consumed only when it is next.
    bool Match(char c);

    bool AtEnd() const { return pos_ >= text_.size(); }

  private:
    void SkipBlanks();
    bool IsDigitAt(std::size_t pos) const;
    std::size_t SkipDigits(std::size_t pos) const;

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace tav
