#pragma once

// Loading the angle tables ("風向.csv") and the visibility table ("視程.csv")
// from the program folder at start-up.

namespace tav {

// Makes the program folder current and reads both files into
// CorrectionTables. A missing file is no error: its tables keep what they
// hold. Returns 0, or −1 when the program folder cannot be entered (nothing
// is read then).
int LoadCorrectionTables();

}  // namespace tav
