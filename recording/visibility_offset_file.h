#pragma once

// "visoff.dat" in the program folder: exactly 8 bytes, the visibility offset
// in mV as an IEEE-754 double, little-endian.

namespace tav {

// At connect: sets the visibility offset from the file. When the file is
// missing, shorter than 8 bytes or holds no finite number, the offset
// becomes 0 and −1 is returned (no message); otherwise 0.
int ReadVisibilityOffset();

// The file side of the offset dialog: the offset takes `millivolts` and the
// file is created or replaced. When the file cannot be written there is no
// message and the new offset stays in use until the next connect; −1 is
// returned. A value that is not a finite number is refused (−1, nothing
// changes).
int WriteVisibilityOffset(double millivolts);

}  // namespace tav
