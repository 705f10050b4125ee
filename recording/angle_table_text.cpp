#include "recording/angle_table_text.h"

#include <cmath>
#include <cstdio>

#include "base/text_codec.h"
#include "recording/correction_tables.h"

namespace tav {

namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

// Computed in extended precision and printed to 15 significant digits, so
// that every printed digit is true and sin 30 prints as 0.5, tan 45 as 1.
double TrueSine(int degrees) {
    return static_cast<double>(std::sin(static_cast<long double>(degrees) * kPi / 180.0L));
}

double TrueTangent(int degrees) {
    if (degrees == 90) return kTangentOf90;
    return static_cast<double>(std::tan(static_cast<long double>(degrees) * kPi / 180.0L));
}

}  // namespace

std::string AngleTableFileBytes() {
    std::string text = Utf8ToCp932("角度,正弦,正接") + "\r\n";
    char line[96];
    for (int degrees = 0; degrees < kAngleTableSize; ++degrees) {
        std::snprintf(line, sizeof line, "%d,%.15g,%.15g\r\n", degrees, TrueSine(degrees),
                      TrueTangent(degrees));
        text += line;
    }
    return text;
}

}  // namespace tav
