#pragma once

#include <string>

// Gap filling of a finished data file: after its first two lines, every
// missing second gets a copy of the line before it with that second's stamp,
// so the file holds one line per second. The filled file is written
// completely beside the data file and only then renamed over it; when
// anything fails the data file stays exactly as it was.

namespace tav {

// Returns 0 when the file was filled or needs no filling (fewer than two
// lines, or a second line stamped hour 24), −1 when it could not be read or
// the filled file could not be written.
int FillGaps(const std::string& dataFile);

// The filled text of a data file's text (lines end in CR LF).
std::string FilledText(const std::string& text);

}  // namespace tav
