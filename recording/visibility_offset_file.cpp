/*
 * Keeps the visibility offset as the eight bytes of a double, little-endian. The bit pattern is
 * assembled and split byte by byte, so the layout does not depend on host byte order. Both
 * functions enter the program folder before touching the file.
 */
#include "recording/visibility_offset_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/file_io.h"
#include "recording/correction_tables.h"
#include "state/program_folder.h"

namespace tav {

int ReadVisibilityOffset() {
    std::string bytes;
    double value = 0.0;
    bool ok = EnterProgramFolder() == 0 && ReadWholeFile(kVisibilityOffsetFileName, bytes) &&
              bytes.size() >= 8;
    if (ok) {
        uint64_t bits = 0;
        // Bytes after the eighth are ignored. Byte 7 is shifted in first, so byte 0 ends up
        // lowest.
        for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
        value = std::bit_cast<double>(bits);
        ok = std::isfinite(value);
    }
    // A failed read resets the offset to 0, so no earlier value survives a bad file.
    SetVisibilityOffset(ok ? value : 0.0);
    return ok ? 0 : -1;
}

int WriteVisibilityOffset(double millivolts) {
    if (!std::isfinite(millivolts)) return -1;
    // The offset is set before the write, so it stays in use even when the file write fails.
    SetVisibilityOffset(millivolts);
    uint64_t bits = std::bit_cast<uint64_t>(millivolts);
    std::string bytes(8, '\0');
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    if (EnterProgramFolder() != 0) return -1;
    return ReplaceFileContents(kVisibilityOffsetFileName, bytes);
}

}  // namespace tav
