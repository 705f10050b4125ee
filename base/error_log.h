#pragma once

#include <string_view>

// ERR.LOG in the program folder: a fixed-record ring of time-stamped
// messages. Every line is 22 or 66 bytes with its CR LF so that any entry can
// be rewritten in place:
//
//   bytes  0–21  header  "TELORIS    0001 KOV " CR LF
//   bytes 22–43  index   "YYYYMMDD hhmmss NNNN" CR LF: time of the last write and
//                        the next free slot; from slot 10000 on the year has two
//                        digits and the slot five ("YYMMDD hhmmss  NNNNN"), so the
//                        line keeps its 22 bytes and its three words
//   slot n (n ≥ 2) at 44 + (n − 2) × 66: 64 characters + CR LF
//
// An entry's first slot holds "YYYY/MM/DD hh:mm:ss " and 44 bytes of the
// message; up to three continuation slots hold 64 bytes each; the rest of a
// message past 236 bytes is dropped. Slots 2..30001 form the ring.

namespace tav {

inline constexpr const char* kErrorLogName = "ERR.LOG";
inline constexpr int kErrorLogFirstSlot = 2;
inline constexpr int kErrorLogSlotLimit = 30002;  // a next slot at or past this wraps to 2

// Byte offset of slot n.
inline constexpr long ErrorLogSlotOffset(int slot) { return 44L + (slot - 2) * 66L; }

// Appends one entry (UTF-8 text, stored as CP932). Never fails loudly: when
// the log cannot be opened or created the entry is lost. Calls from several
// threads are serialised.
//
// The same message repeated without another in between is written once;
// its repeats are counted, and "前と同じ記録が N 回: <message>" is written
// once a minute (by `PcClock`) while they go on and when another message
// comes, so a fault that repeats ten times a second cannot overwrite the
// ring in minutes.
void LogError(std::string_view text);

}  // namespace tav
