/*
 * Exercises the per-channel value routines that read currentSite's channel records.
 * ConvertChannelValue and RevertChannelValue apply the channel's conversion mode with its a and b
 * coefficients, and FormatChannelValue renders a value in seven characters by the channel's output
 * format. DirectionName and DirectionSector map degrees to the sixteen compass points, and
 * ParseValueText reads typed text. The fixture reloads DefaultSiteRecord before every test so that
 * channel edits do not leak. Missing values and out-of-range channel numbers are checked for each
 * routine.
 */
#include "config/channel_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "config/site_defaults.h"
#include "config/site_record.h"
#include "state/missing_value.h"

namespace tav {
namespace {

class ChannelValuesTest : public ::testing::Test {
  protected:
    void SetUp() override { currentSite = DefaultSiteRecord(); }

    // Only the mode and the two coefficients change; the cast matches the stored int16_t field.
    void SetChannel(int ch, int mode, double a, double b) {
        currentSite.channels[ch].conversionMode = static_cast<int16_t>(mode);
        currentSite.channels[ch].a = a;
        currentSite.channels[ch].b = b;
    }
};

TEST_F(ChannelValuesTest, ConversionModes) {
    struct Case {
        int mode;
        double a, b, raw, expected;
    };
    // Modes 1 and 9 are linear: 2·3+1 = 7. Mode 5 rounds to halves after the linear step (2·3.1+1
    // = 7.2 gives 7.0), mode 6 rounds to fives, and mode 7's curve is rounded to tens before a and
    // b are applied (15850·2+1 = 31701). Modes 0, 10 and -1 return the raw value.
    for (const Case& c : std::initializer_list<Case>{
             {1, 2, 1, 3, 7},
             {9, 2, 1, 3, 7},
             {2, 2, 1, 3, 3},
             {3, 2, 1, 3, kMissingValue},
             {4, 1, 0, 508, 0},  // d = 1
             {4, 1, 0, 1012.5, std::log10(1010.0)},
             {4, 1, 0, 507, 0},  // d = −1
             {4, 0.5, 5, 2030, std::log10(1010.0)},
             {5, 1, 0, 12.3, 12.5},
             {5, 1, 0, 12.2, 12.0},
             {5, 1, 0, 12.25, 12.5},
             {5, 1, 0, -12.3, -12.5},
             {5, 2, 1, 3.1, 7.0},
             {6, 1, 0, 12, 10},
             {6, 1, 0, 13, 15},
             {6, 1, 0, -12, -10},
             {7, 1, 0, 26, 0},
             {7, 1, 0, 20, 0},
             {7, 1, 0, 27.5, 15850},
             {7, 1, 0, 29, 49350},
             {7, 1, 0, 31, 124050},
             {7, 1, 0, 26.0006, 0},   // 4.98 rounds down to 0
             {7, 1, 0, 26.0007, 10},  // 5.81 rounds up to 10
             {7, 2, 1, 27.5, 31701},
             {8, 1, 0, 33, 513.52},
             {8, 1, 0, 29, 0},
             {8, 1, 5, 20, 5},
             {0, 2, 1, 3, 3},
             {10, 2, 1, 3, 3},
             {-1, 2, 1, 3, 3},
         }) {
        SetChannel(4, c.mode, c.a, c.b);
        EXPECT_NEAR(ConvertChannelValue(c.raw, 4), c.expected, 1e-9)
            << "mode " << c.mode << " raw " << c.raw;
        // Every mode, mode 3 included, passes a missing value through unchanged.
        EXPECT_EQ(ConvertChannelValue(kMissingValue, 4), kMissingValue) << "mode " << c.mode;
    }
    // Channel numbers outside the table return the raw value untouched.
    EXPECT_EQ(ConvertChannelValue(5.0, 28), 5.0);
    EXPECT_EQ(ConvertChannelValue(5.0, -1), 5.0);
}

TEST_F(ChannelValuesTest, RevertChannelValue) {
    struct Case {
        int mode;
        double a, b, value, expected;
    };
    // Reverting undoes the linear step only: (7-1)/2 = 3, and mode 5 gives 6/0.5 = 12 without
    // undoing its rounding. Modes 2 and 3 leave the value alone, and a = 0 gives missing.
    for (const Case& c : std::initializer_list<Case>{
             {1, 2, 1, 7, 3},
             {9, 2, 1, 7, 3},
             {5, 0.5, 0, 6, 12},
             {8, 2, 4, 10, 3},
             {2, 2, 1, 7, 7},
             {3, 2, 1, 7, 7},
             {4, 1, 0, std::log10(1010.0), 1012.5},
             {4, 0.5, 5, std::log10(1010.0), 2030},
             {4, 1, 0, 0.5, 0.5},  // integer part 0: left as it is
             {4, 1, 0, 0, 0},
             {1, 0, 1, 7, kMissingValue},  // a = 0 has no inverse
             {4, 0, 1, 3, kMissingValue},
             {0, 2, 1, 7, 7},
             {12, 2, 1, 7, 7},
         }) {
        SetChannel(6, c.mode, c.a, c.b);
        EXPECT_NEAR(RevertChannelValue(c.value, 6), c.expected, 1e-9) << "mode " << c.mode;
        EXPECT_EQ(RevertChannelValue(kMissingValue, 6), kMissingValue);
    }
    // A round trip at 8000 with a = 0.026 and b = 800 must return within 1e-9.
    SetChannel(6, 1, 0.026, 800);
    EXPECT_NEAR(RevertChannelValue(ConvertChannelValue(8000, 6), 6), 8000, 1e-9);
}

TEST_F(ChannelValuesTest, OutputFormats) {
    struct Case {
        int format;
        double value;
        const char* text;
    };
    // Widths are always seven characters and the decimals are the format less one. Format 7 names
    // the compass point, so 11.2 is N and 11.25 is NNE, and NaN, -5 and 361 fall back to N. Format
    // 8 writes hundreds and units as HH:MM, so 905 gives 09:05. Formats 0 and 9 behave like format
    // 1.
    for (const Case& c : std::initializer_list<Case>{
             {1, 12.4, "     12"},       {1, 0.4999995, "      1"},  // moved away from zero first
             {1, -0.4999995, "     -1"}, {1, 12345678, "1234567"},   // cut to seven characters
             {2, 12.34, "   12.3"},      {2, 0.25, "    0.3"},      {3, 12.345, "  12.35"},
             {4, 1.5, "  1.500"},        {5, -1.5, "-1.5000"},      {6, 1.5, "1.50000"},
             {6, 12.5, "12.5000"},       {7, 359.9, "      N"},     {7, 12, "    NNE"},
             {7, 0, "      N"},          {7, 11.2, "      N"},      {7, 11.25, "    NNE"},
             {7, 348.7, "    NNW"},      {7, 348.75, "      N"},    {7, 45, "     NE"},
             {7, 90, "      E"},         {7, 180, "      S"},       {7, 202.5, "    SSW"},
             {7, 270, "      W"},        {7, 337.5, "    NNW"},     {7, 360, "      N"},
             {7, 361, "      N"},        {7, -5, "      N"},        {7, NAN, "      N"},
             {8, 1230, "  12:30"},       {8, 905, "  09:05"},       {8, 0, "  00:00"},
             {8, 123456, "  1234:"},     {8, 1e12, "1000000"},      {0, 12.6, "     13"},
             {9, 12.6, "     13"},
         }) {
        currentSite.channels[3].outputFormat = static_cast<int16_t>(c.format);
        EXPECT_EQ(FormatChannelValue(c.value, 3), c.text)
            << "format " << c.format << " " << c.value;
    }
    // A missing value is seven blanks whatever the format.
    for (int format = 0; format <= 9; ++format) {
        currentSite.channels[3].outputFormat = static_cast<int16_t>(format);
        EXPECT_EQ(FormatChannelValue(kMissingValue, 3), "       ") << format;
    }
    // Channel 99 is out of range and gets whole-number output: 2.5 moved to 2.500002 gives 3.
    EXPECT_EQ(FormatChannelValue(2.5, 99), "      3");
}

// Formats 1..6 give exactly what printf gives for the moved value, ties and
// values near ties included.
TEST_F(ChannelValuesTest, FixedFormatsMatchPrintf) {
    // The fixed seed makes any failing value reproducible; the magnitudes spread from about 1e-7
    // to 1e9 with both signs.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-7.0, 9.0);
    std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
    std::vector<double> values = {0.0,   -0.0,  0.5,       1.5,       2.5,      -2.5,
                                  0.125, 0.375, 1.0005,    2.00005,   0.000005, -0.0000049,
                                  1e15,  -1e15, 9999999.5, 12345.675, 4.5e15,   1e300};
    for (int i = 0; i < 200000; ++i)
        values.push_back(mantissa(random) * std::pow(10, exponent(random)));
    for (int i = 0; i < 20000; ++i) {
        // Values whose moved form lands on or near a decimal tie.
        int p = i % 6;
        // An odd last digit of 5 at decimal place p+1 makes a tie for p decimals; the tie less
        // 0.000002 moves back onto or near the tie itself.
        double tie = (std::floor(mantissa(random) * 1e5) + 0.5) / std::pow(10.0, p);
        values.push_back(tie - 0.000002);
        values.push_back(tie);
    }
    for (int format = 1; format <= 6; ++format) {
        currentSite.channels[0].outputFormat = static_cast<int16_t>(format);
        for (double v : values) {
            // kMissingValue prints as blanks, so it has no printf reference.
            if (v == kMissingValue) continue;
            double moved = v + (v >= 0.0 ? 0.000002 : -0.000002);
            char expected[64];
            // The reference is printf with format-1 decimals on the moved value, cut to seven
            // characters like the routine's output.
            std::snprintf(expected, sizeof expected, "%7.*f", format - 1, moved);
            ASSERT_EQ(FormatChannelValue(v, 0), std::string(expected).substr(0, 7))
                << "format " << format << " value " << v;
        }
    }
}

TEST_F(ChannelValuesTest, DirectionNamesOfAllSixteenPoints) {
    const char* names[16] = {"      N", "    NNE", "     NE", "    ENE", "      E", "    ESE",
                             "     SE", "    SSE", "      S", "    SSW", "     SW", "    WSW",
                             "      W", "    WNW", "     NW", "    NNW"};
    // Points come every 22.5 degrees clockwise from N at 0.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(DirectionName(i * 22.5), names[i]) << i;
}

// N is sector 16, not 0. Each sector starts at an odd multiple of 11.25 inclusive, so 11.25 is
// already sector 1. 360 is accepted, but anything below 0, above 360 or missing gives kNoSector.
TEST_F(ChannelValuesTest, DirectionSectorsAreCentredOnTheirPoints) {
    struct Case {
        double degrees;
        int sector;
    } cases[] = {
        {0, 16},
        {11.24, 16},
        {11.25, 1},
        {33.74, 1},
        {33.75, 2},
        {90, 4},
        {180, 8},
        {270, 12},
        {348.74, 15},
        {348.75, 16},
        {359.9, 16},
        {360, 16},
        {-1, kNoSector},
        {-0.01, kNoSector},
        {360.01, kNoSector},
        {361, kNoSector},
        {kMissingValue, kNoSector},
    };
    for (const Case& c : cases) EXPECT_EQ(DirectionSector(c.degrees), c.sector) << c.degrees;
}

TEST_F(ChannelValuesTest, ParseValueText) {
    struct Case {
        const char* text;
        double value;
    };
    // Empty or all-blank text is missing, inner spaces are dropped (" 1 2.5 " is 12.5), a leading
    // number is kept ("12abc" is 12), and text with no number, inf, nan, a hex prefix or an
    // overflowing exponent gives 0.
    for (const Case& c : std::initializer_list<Case>{
             {"", kMissingValue},
             {"     ", kMissingValue},
             {" 1 2.5 ", 12.5},
             {"-3.25", -3.25},
             {"+4", 4},
             {"1e3", 1000},
             {".5", 0.5},
             {"-.5", -0.5},
             {"12abc", 12},
             {"abc", 0},
             {"-", 0},
             {"inf", 0},
             {"nan", 0},
             {"0x10", 0},
             {"1e999", 0},
         }) {
        EXPECT_EQ(ParseValueText(c.text), c.value) << c.text;
    }
}

}  // namespace
}  // namespace tav
