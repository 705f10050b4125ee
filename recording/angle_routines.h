#pragma once

// Sine, cosine and compass bearing in whole degrees, computed with the sine
// and tangent tables of "風向.csv" rather than the mathematics library.

namespace tav {

// Table sine and cosine of `degrees`, taken to the nearest whole degree
// (halves upward). Angles outside the circle are turned by whole circles
// into 0..360 first; a NaN or infinite angle gives NaN.
double SinDeg(double degrees);
double CosDeg(double degrees);

// The whole-degree compass bearing 0..360 (clockwise from north) of the
// vector with east component x and north component y: the quadrant's base
// plus the first tangent table index whose entry exceeds the quadrant's
// ratio (90 when none does). x = 0 gives 0 for y > 0 and 180 otherwise; y = 0
// gives 90 or 270. A missing (−32767) or NaN component gives −32767.
int BearingDeg(double x, double y);

}  // namespace tav
