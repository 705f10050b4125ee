/*
 * Gives sine, cosine and compass bearings in whole degrees from the loaded correction tables.
 * Angles are rounded to the nearest degree and folded by symmetry onto the first quarter of the
 * sine table. A bearing picks a quadrant from the signs of x and y and scans the tangent table for
 * the first entry above that quadrant's ratio.
 */
#include "recording/angle_routines.h"

#include <cmath>
#include <limits>

#include "recording/correction_tables.h"
#include "state/missing_value.h"

namespace tav {

namespace {

// n = degrees + 0.5 truncated toward zero, 0..360. An angle outside
// −0.5 .. 360.5 is first turned by whole circles into 0..360.
int WholeDegree(double degrees) {
    if (degrees < -0.5 || degrees >= 360.5) {
        degrees = std::fmod(degrees, 360.0);
        if (degrees < 0.0) degrees += 360.0;
    }
    // E.g. 359.7 and 360.2 both give 360, and −0.4 gives 0, since truncation goes toward zero.
    return static_cast<int>(degrees + 0.5);
}

const double kNotANumber = std::numeric_limits<double>::quiet_NaN();

}  // namespace

double SinDeg(double degrees) {
    if (!std::isfinite(degrees)) return kNotANumber;
    const auto& sine = CorrectionTables.sine;
    int n = WholeDegree(degrees);
    if (n <= 90) return sine[n];
    if (n <= 180) return sine[180 - n];
    if (n <= 270) return -sine[n - 180];
    return -sine[360 - n];
}

double CosDeg(double degrees) {
    if (!std::isfinite(degrees)) return kNotANumber;
    const auto& sine = CorrectionTables.sine;
    int n = WholeDegree(degrees);
    if (n <= 90) return sine[90 - n];
    if (n <= 180) return -sine[n - 90];
    // Stopping at 269 sends 270 to the last branch, which reads sine[0].
    if (n <= 269) return -sine[270 - n];
    return sine[n - 270];
}

int BearingDeg(double x, double y) {
    if (std::isnan(x) || std::isnan(y) || IsMissing(x) || IsMissing(y)) return kMissingIndex;
    // The axis cases return before any division; x and y both 0 give 180.
    if (x == 0.0) return y > 0.0 ? 0 : 180;
    if (y == 0.0) return x > 0.0 ? 90 : 270;
    int base;
    double ratio;
    if (x > 0.0 && y > 0.0) {
        base = 0;
        ratio = x / y;
    } else if (x > 0.0) {
        base = 90;
        ratio = -y / x;
    } else if (y < 0.0) {
        base = 180;
        ratio = x / y;
    } else {
        base = 270;
        ratio = -y / x;
    }
    for (int i = 0; i < 90; ++i) {
        if (CorrectionTables.tangent[i] > ratio) return base + i;  // an equal entry is passed
    }
    // No entry above the ratio gives the quadrant's end, base + 90.
    return base + 90;
}

}  // namespace tav
