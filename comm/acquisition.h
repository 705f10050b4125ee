#pragma once

#include "recording/record_line.h"

// The acquisition thread of the vehicle configuration (line type 4): keeps
// the current record line, lets the position unit write into it, and once
// per clock second stamps it and runs the per-second processing.

namespace tav {

// The thread's loop; runs while `LinkReady` is raised.
void AcquisitionThread();
// Per-second processing of one line (also called by the TEST poll).
void ProcessRecord(RecordLine& line);
// Raw value → engineering value by the channel's conversion mode.
double ConvertChannel(double raw, int ch);
// Sets the whole ten-minute history to missing.
void ClearHistory();

}  // namespace tav
