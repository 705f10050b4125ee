/*
 * Checks ParseKpEntry, which accepts only a plain signed decimal, optionally with spaces around
 * it, and leaves its output untouched when it refuses. Also checks FormatKpEntry, which writes
 * whole values without a decimal point and gives text that parses back to exactly the same double.
 */
#include "recording/kp_entry.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(KpEntry, ReadsSignedDecimalNumbers) {
    struct Case {
        const char* text;
        double value;
    };
    // Accepted forms include a leading sign, a leading or trailing point, leading zeros and
    // surrounding spaces.
    for (const Case& c : {Case{"13", 13}, Case{"12.345", 12.345}, Case{"-0.4", -0.4}, Case{"+7", 7},
                          Case{" 5. ", 5}, Case{".25", 0.25}, Case{"00012.500", 12.5}}) {
        double v = -99;
        EXPECT_TRUE(ParseKpEntry(c.text, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
}

TEST(KpEntry, RefusesEverythingElse) {
    // Refused: exponents, hex, inf/nan, a doubled sign, two points, an inner space, trailing
    // letters and full-width digits.
    for (const char* text : {"", " ", "-", ".", "+.", "abc", "12.3.4", "1e3", "12km", "1 2", "--1",
                             "inf", "nan", "0x10", "１２"}) {
        // Starts at 42 so a refused parse can be seen to leave the value unwritten.
        double v = 42;
        EXPECT_FALSE(ParseKpEntry(text, v)) << text;
        EXPECT_EQ(v, 42) << text;
    }
}

TEST(KpEntry, ProposalIsShownInItsShortestForm) {
    EXPECT_EQ(FormatKpEntry(13), "13");
    EXPECT_EQ(FormatKpEntry(-1), "-1");
    EXPECT_EQ(FormatKpEntry(100), "100");
    EXPECT_EQ(FormatKpEntry(12.345), "12.345");
    EXPECT_EQ(FormatKpEntry(0), "0");
    // The comparison is exact, not approximate: the formatted text must parse back to the
    // identical double.
    for (double v : {13.0, -1.0, 12.345, 0.1, 99999.999}) {
        double back = 0;
        ASSERT_TRUE(ParseKpEntry(FormatKpEntry(v), back));
        EXPECT_EQ(back, v);
    }
}

}  // namespace
}  // namespace tav
