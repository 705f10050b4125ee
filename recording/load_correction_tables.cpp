#include "recording/load_correction_tables.h"

#include <string>

#include "base/file_io.h"
#include "recording/correction_tables.h"
#include "recording/table_scanner.h"
#include "state/program_folder.h"

namespace tav {

namespace {

// Each row is read as the stream functions read it: every number is stored
// as soon as it is read, and a row stops at its first failing conversion.
// The result is not used: the next row simply reads on from there.

// "風向.csv" row i: "%d,%lf,%lf", the angle (ignored), its sine and tangent.
bool ReadAngleRow(TableScanner& in, int i) {
    int angle;
    return in.ReadInt(angle) && in.Match(',') && in.ReadDouble(CorrectionTables.sine[i]) &&
           in.Match(',') && in.ReadDouble(CorrectionTables.tangent[i]);
}

// "視程.csv" row i: "%d,%lf,%lf,%lf", of which only the fourth number is kept.
bool ReadVisibilityRow(TableScanner& in, int i) {
    int index;
    double ignored;
    return in.ReadInt(index) && in.Match(',') && in.ReadDouble(ignored) && in.Match(',') &&
           in.ReadDouble(ignored) && in.Match(',') && in.ReadDouble(CorrectionTables.visibility[i]);
}

// One header word, then rows 0..90 for the angles 0..90 degrees.
void ReadAngleTables(TableScanner& in) {
    in.SkipWord();
    for (int i = 0; i < kAngleTableSize; ++i) ReadAngleRow(in, i);
}

// Two header words, then rows that fill the table in file order (the index
// column does not place them).
void ReadVisibilityTable(TableScanner& in) {
    in.SkipWord();
    in.SkipWord();
    for (int i = 0; i < kVisibilityTableSize; ++i) ReadVisibilityRow(in, i);
}

}  // namespace

int LoadCorrectionTables() {
    if (EnterProgramFolder() != 0) return -1;
    std::string text;
    if (ReadWholeFile(kAngleTableFileName, text)) {
        TableScanner in(text);
        ReadAngleTables(in);
    }
    if (ReadWholeFile(kVisibilityTableFileName, text)) {
        TableScanner in(text);
        ReadVisibilityTable(in);
    }
    return 0;
}

}  // namespace tav
