#pragma once

#include <string>
#include <string_view>

// The per-second recorder: one line per save interval into the recording's
// data file (intervals under 10 s, one continuous file of at most 31999
// lines) or into per-day files (10 s and more), with the KP anchors written
// into the recording's KP file. Writes come from the acquisition thread,
// start, stop and KP set from the user-interface thread; all of them are
// serialised. Every written line is flushed and synced to disk before the
// call returns, so a killed process or a power cut loses at most the second
// being written.

namespace tav {

inline constexpr int kMaxRecordLines = 32000;

// Opens a new file set named after `PcClock` in the output folder. When a
// recording runs it is stopped instead.
void StartDataRecording();

// Writes the final KP anchor, closes the data file and fills its gaps.
void StopDataRecording();

// Appends the line (four-digit year, ending in LF) when it is due.
void WriteRecord(std::string_view line);

// Appends a KP anchor with the stamp of the latest record. Only while
// recording.
void WriteKpLine(double kp);

// The data lines written by the latest recording (the one running, or the
// last one stopped); gap filling is not counted.
int LinesRecorded();

// The 19-character stamp of the latest processed record; KP anchors carry
// it, relabelled at midnight exactly as the record's data line is (00:00:00
// and 00:00:01 as hour 24 of the day before), so that an anchor always
// matches the data line of its second. A stamp already relabelled stays as
// it is.
void SetRecordStamp(std::string_view stamp);

// The base name (folder and "YYMMDDhhmmss") of a file set started at the
// current `PcClock`.
std::string RecordingBaseName();

// Puts the recorder back into its start-up state (closes any open file).
void ResetRecorder();

}  // namespace tav
