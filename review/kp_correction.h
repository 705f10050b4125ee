#pragma once

#include <string>

// The KP correction pass over the loaded drive: every record goes through
// the per-second step (visibility, then dead-reckoned KP); the KP file's
// anchors are matched to their seconds in file order, and the KP between
// them is rescaled so that every anchor second carries the anchor's KP.

namespace tav {

// The KP file of a data file: its name with the last three characters
// replaced by "kp" (found without regard to case).
std::string KpFilePathFor(const std::string& dataFile);

void CorrectKp();

}  // namespace tav
