#include "recording/direction_table.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/error_log.h"
#include "base/file_io.h"
#include "recording/correction_tables.h"
#include "recording/table_scanner.h"
#include "state/program_folder.h"

namespace tav {

namespace {

constexpr int32_t kUnset = -1;

using DirectionTable = std::array<int32_t, kDirectionTableSize>;

bool IsDirection(int degrees) { return degrees >= 0 && degrees < kDirectionTableSize; }

// numerator / denominator to the nearest integer, halves away from zero
// (denominator > 0), in exact integer arithmetic.
int32_t RoundedQuotient(int64_t numerator, int64_t denominator) {
    if (numerator >= 0) {
        return static_cast<int32_t>((2 * numerator + denominator) / (2 * denominator));
    }
    return -static_cast<int32_t>((-2 * numerator + denominator) / (2 * denominator));
}

// Reads the calibration points into `table`; returns how many were skipped.
int ReadCalibrationPoints(TableScanner& in, DirectionTable& table) {
    int skipped = 0;
    in.SkipWord();
    int raw, corrected;
    while (in.ReadInt(raw) && in.Match(',') && in.ReadInt(corrected)) {
        if (IsDirection(raw) && IsDirection(corrected)) {
            table[raw] = corrected;
        } else {
            ++skipped;
        }
    }
    return skipped;
}

// Fills each run of unset entries p .. p + j − 1 from the set entry before
// it (lo) toward the next set entry (hi): entry p + k := lo + R(d × (k + 1) /
// (j + 1)) with d = hi − lo. A run that reaches the end of the table runs
// toward entry 0 + 360.
void FillGaps(DirectionTable& table) {
    for (int p = 1; p < kDirectionTableSize; ++p) {
        if (table[p] != kUnset) continue;
        int j = 1;
        while (p + j < kDirectionTableSize && table[p + j] == kUnset) ++j;
        int32_t lo = table[p - 1];
        int32_t hi = p + j < kDirectionTableSize ? table[p + j] : table[0] + kDirectionTableSize;
        int32_t d = hi - lo;
        for (int k = 0; k < j; ++k) {
            int32_t value = lo + RoundedQuotient(int64_t{d} * (k + 1), j + 1);
            table[p + k] = value % kDirectionTableSize;
        }
    }
}

std::string DirectionTableText(const DirectionTable& table) {
    std::string text;
    char line[16];
    for (int32_t entry : table) {
        std::snprintf(line, sizeof line, "%d\r\n", entry);
        text += line;
    }
    return text;
}

}  // namespace

int BuildDirectionTable() {
    DirectionTable& table = CorrectionTables.direction;
    for (int i = 0; i < kDirectionTableSize; ++i) table[i] = i;
    if (EnterProgramFolder() != 0) return -1;
    std::string text;
    if (!ReadWholeFile(kDirectionPointsFileName, text)) return 0;

    table.fill(kUnset);
    table[0] = 0;
    TableScanner in(text);
    int skipped = ReadCalibrationPoints(in, table);
    if (skipped > 0) {
        LogError(std::string(kDirectionPointsFileName) + " 範囲外の補正点 " +
                 std::to_string(skipped) + " 件を無視");
    }
    FillGaps(table);
    return ReplaceFileContents(kDirectionTableFileName, DirectionTableText(table));
}

}  // namespace tav
