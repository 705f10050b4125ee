#pragma once

#include <string>

// The program's default "風向.csv": the true sines and tangents of 0..90
// degrees, as tools/gen_angle_table writes it and resources/ delivers it.

namespace tav {

// tan 90° has no value; the file holds this large finite number instead.
// BearingDeg never consults it (it searches entries 0..89).
inline constexpr double kTangentOf90 = 1.0e16;

// The file's bytes (CP932, CR LF): the header word "角度,正弦,正接", then 91
// rows "%d,%.15g,%.15g", so sin 30 reads back as exactly 0.5 and tan 45 as
// exactly 1.
std::string AngleTableFileBytes();

}  // namespace tav
