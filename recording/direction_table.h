#pragma once

// The magnetic direction sensor's 360-entry correction table, built from
// the calibration points of "方位センサー補正テーブル.csv" and written out
// in full as "方位センサー配列.csv".

namespace tav {

// Makes the program folder current and rebuilds CorrectionTables.direction:
// the identity when there is no calibration file; otherwise entry 0 is 0
// and the other entries are unset, each calibration line "a,b" (after one
// header word, up to the first line that does not give two numbers) sets
// entry a := b, and the unset entries are filled by linear interpolation
// between their set neighbours, halves rounded away from zero. Unset
// entries at the end of the table run toward entry 0 one turn on
// (raw direction 360 is raw 0), their values taken back into 0..359.
// A calibration point whose raw or corrected direction is outside 0..359 is
// skipped; their number goes to the error log.
// Then the table is written, one "%d" line per entry with CR LF.
// Returns 0, or −1 when the folder cannot be entered (identity) or the
// table file cannot be written (the table is still in use).
int BuildDirectionTable();

}  // namespace tav
