#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "state/pc_clock.h"

// The anchors of a recording's KP file: (second, true KP) pairs written at
// the start, at every KP set and at the stop of a recording, and possibly
// edited by the user afterwards.

namespace tav {

inline constexpr int kMaxKpAnchors = 256;
inline constexpr int kMaxKpLabelBytes = 16;

struct KpAnchorTable {
    int16_t count = 0;
    std::array<ClockTime, kMaxKpAnchors> time{};
    std::array<double, kMaxKpAnchors> kp{};
    std::array<std::string, kMaxKpAnchors> label;  // UTF-8, at most 16 bytes in the file
    // The road's direction by the anchors: 1 when the second anchor's KP is
    // below the first one's, else 0 (also with fewer than two anchors).
    int16_t direction = 0;
};

// The anchors last read. Kept between reads: a read of a missing file leaves
// count 0 and the earlier KP values and direction in place.
extern KpAnchorTable KpAnchors;

// Reads a KP file into `KpAnchors` (its direction from that file's first two
// anchors alone) and sets the visibility offset from its header. The live KP
// state is left alone. `path` is found without regard to the case of its
// name.
void ReadKpFile(const std::string& path);

// The header line of a new KP file (UTF-8, without line end): the visibility
// offset form when a channel has the visibility role, else "KP補正データ";
// ",LP" follows when the system settings ask for it.
std::string KpFileHeader(bool hasVisibility, double visibilityOffset, bool withLp);

// An anchor line (without line end): the 19-character stamp, ", %8.3lf".
std::string KpAnchorLine(const char* stamp19, double kp);

}  // namespace tav
