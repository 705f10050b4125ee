/*
 * Checks that FormatFixed reproduces snprintf exactly for the seven float conversions used by the
 * record line. Each FixedFormat gives width, precision, a forced plus sign and zero padding. A
 * table pairs every printf format with its FixedFormat, and ExpectSameAsPrintf runs one float
 * through all seven. Inputs are hand-picked ties, signed zeros, subnormals, infinities, NaN and
 * integers beyond float precision, then 100000 rounds of random bit patterns and decimal-like
 * values. Other precisions must also match printf. A buffer too small for the text yields -1
 * rather than a cut text.
 */
#include "recording/fixed_format.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace tav {
namespace {

// Pairs a printf conversion with the FixedFormat expected to give byte-for-byte the same text.
struct Conversion {
    const char* printfFormat;
    FixedFormat format;
};

// The conversions of the record line's fields.
constexpr Conversion kConversions[] = {
    {"%3.0f", {3, 0, false, false}}, {"%4.1f", {4, 1, false, false}},
    {"%5.1f", {5, 1, false, false}}, {"%2.0f", {2, 0, false, false}},
    {"%4.2f", {4, 2, false, false}}, {"%+6.0f", {6, 0, true, false}},
    {"%02.0f", {2, 0, false, true}},
};

std::string WithPrintf(const char* format, float value) {
    char text[512];
    // The float is passed as double, as a variadic call needs. n is the length snprintf reports.
    int n = std::snprintf(text, sizeof text, format, static_cast<double>(value));
    return std::string(text, static_cast<std::size_t>(n));
}

std::string WithFixed(const FixedFormat& format, float value) {
    char text[512];
    int n = FormatFixed(text, sizeof text, value, format);
    // A negative result means FormatFixed refused. The marker text then shows up as a mismatch
    // against printf.
    if (n < 0) return "<does not fit>";
    return std::string(text, static_cast<std::size_t>(n));
}

void ExpectSameAsPrintf(float value) {
    for (const Conversion& c : kConversions) {
        // ASSERT_EQ leaves on the first mismatching conversion. The value is printed in hexfloat
        // so its exact bits can be reproduced.
        ASSERT_EQ(WithFixed(c.format, value), WithPrintf(c.printfFormat, value))
            << c.printfFormat << " of " << std::hexfloat << value;
    }
}

TEST(FixedFormat, TiesSignsAndWidthsMatchPrintf) {
    const float inf = std::numeric_limits<float>::infinity();
    for (float v : {0.0f,
                    -0.0f,
                    0.5f,
                    1.5f,
                    2.5f,
                    -0.5f,
                    -2.5f,
                    0.125f,
                    0.375f,
                    0.25f,
                    0.75f,
                    1.125f,
                    -0.125f,
                    0.05f,
                    0.045f,
                    0.995f,
                    9.95f,
                    99.95f,
                    -0.4f,
                    -0.004f,
                    -0.04f,
                    0.4f,
                    1234.0f,
                    99999.5f,
                    -99999.5f,
                    1e7f,
                    1e15f,
                    1e16f,
                    -1e20f,
                    FLT_MAX,
                    -FLT_MAX,
                    FLT_MIN,
                    1e-45f,
                    -1e-45f,
                    inf,
                    -inf,
                    16777217.0f,
                    4194304.5f,
                    8388607.5f,
                    -32767.0f,
                    359.5f,
                    22.5f,
                    std::numeric_limits<float>::quiet_NaN()}) {
        ExpectSameAsPrintf(v);
    }
}

TEST(FixedFormat, RandomFloatsMatchPrintf) {
    // The fixed seed makes every run test the same sequence of values.
    std::mt19937 random(20100315);
    std::uniform_int_distribution<uint32_t> bits;
    std::uniform_real_distribution<float> survey(-2000.0f, 2000.0f);
    std::uniform_int_distribution<int> hundredths(-1000000, 1000000);
    for (int i = 0; i < 100000; ++i) {
        uint32_t b = bits(random);
        float any;
        // Copying random bits into a float reaches every exponent, subnormals, infinities and
        // NaNs.
        std::memcpy(&any, &b, sizeof any);
        ExpectSameAsPrintf(any);
        ExpectSameAsPrintf(survey(random));
        // Decimal values near the rounding points of one and two decimals.
        ExpectSameAsPrintf(static_cast<float>(hundredths(random)) / 200.0f);
        // Most of these quotients are not exact in float, so which way they round depends on the
        // stored bits rather than the decimal.
        ExpectSameAsPrintf(static_cast<float>(hundredths(random)) / 2000.0f);
    }
}

TEST(FixedFormat, OtherPrecisionsFallBackToPrintf) {
    // Precisions 3 and 6 are absent from the conversion table, yet the output must still equal
    // snprintf.
    EXPECT_EQ(WithFixed({8, 3, false, false}, 2.0625f), WithPrintf("%8.3f", 2.0625f));
    EXPECT_EQ(WithFixed({1, 6, true, false}, -0.1f), WithPrintf("%+1.6f", -0.1f));
}

TEST(FixedFormat, TextThatDoesNotFitIsRefused) {
    char out[8];
    std::memset(out, '#', sizeof out);
    // The size counts only the text, with no terminator. "1234" needs 4 bytes, so size 3 fails and
    // size 4 writes four bytes and leaves out[4] as '#'.
    EXPECT_EQ(FormatFixed(out, 3, 1234.0f, {3, 0, false, false}), -1);
    EXPECT_EQ(FormatFixed(out, 4, 1234.0f, {3, 0, false, false}), 4);
    EXPECT_EQ(std::string(out, 5), "1234#");
    EXPECT_EQ(FormatFixed(out, 5, 1e30f, {6, 0, true, false}), -1);  // printf path too
    // A zero-size buffer is refused even for a one-character result.
    EXPECT_EQ(FormatFixed(out, 0, 0.0f, {0, 0, false, false}), -1);
}

}  // namespace
}  // namespace tav
