/*
 * Checks how the angle and visibility correction tables are read from their text files, and how
 * the visibility offset is read from and written to its binary file. The fixture writes each table
 * as a CP932 header followed by generated rows, so each expected entry can be computed from its
 * row index. The cases cover line ends, malformed, partial and surplus rows, missing files and
 * header spacing. For the offset file they cover short, long, not-a-number and unwritable files.
 * The base fixture resets the tables to their start-up state before and after each test.
 */
#include "recording/correction_tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/text_codec.h"
#include "recording/load_correction_tables.h"
#include "recording/visibility_offset_file.h"
#include "tests/correction_tables_fixture.h"

namespace tav {
namespace {

class CorrectionTablesTest : public test::TablesTest {
  protected:
    // Angle rows i: sine 0.01·i + 0.001, tangent i + 0.5.
    static std::string AngleRows(int count, const char* eol) {
        std::string rows;
        for (int i = 0; i < count; ++i) {
            // std::to_string prints six decimals, so i = 45 gives "45,0.451000,45.500000", and the
            // loader must read that back as the same doubles.
            rows += std::to_string(i) + "," + std::to_string(0.01 * i + 0.001) + "," +
                    std::to_string(i + 0.5) + eol;
        }
        return rows;
    }
    // Visibility rows i: value 2·i + 0.25; the first three columns are noise.
    static std::string VisibilityRows(int count, const char* eol) {
        std::string rows;
        for (int i = 0; i < count; ++i) {
            // The first column is 7·i, so it never matches the row's position; the entry index
            // comes from the row's place in the file, not from this column.
            rows += std::to_string(7 * i) + ",1.5,-2.5," + std::to_string(2 * i + 0.25) + eol;
        }
        return rows;
    }
    void WriteTable(const char* name, const std::string& header, const std::string& rows) {
        // Only the header goes through Utf8ToCp932; the ASCII rows are written byte for byte.
        test::WriteBytes(File(name), Utf8ToCp932(header) + rows);
    }
    void WriteAngles(const std::string& rows, const char* eol = "\r\n") {
        WriteTable(kAngleTableFileName, std::string("角度,sin,tan") + eol, rows);
    }
    void WriteVisibility(const std::string& rows, const char* eol = "\r\n") {
        // The visibility file has two header lines, so its rows begin on the third line, while
        // angle rows begin on the second.
        WriteTable(kVisibilityTableFileName,
                   std::string("視程テーブル") + eol + "電圧,a,b,視程" + eol, rows);
    }
};

TEST_F(CorrectionTablesTest, LoadsBothTablesWithCrLfOrLfLineEnds) {
    for (const char* eol : {"\r\n", "\n"}) {
        // Resetting on each pass keeps the LF pass from passing on values left over from the CRLF
        // pass.
        ResetCorrectionTables();
        // 91 angle rows fill indices 0 to 90, and 1001 visibility rows fill 0 to 1000, which
        // covers every index probed below.
        WriteAngles(AngleRows(91, eol), eol);
        WriteVisibility(VisibilityRows(1001, eol), eol);
        ASSERT_EQ(LoadCorrectionTables(), 0);
        const auto& t = CorrectionTables;
        for (int i : {0, 1, 45, 90}) {
            EXPECT_DOUBLE_EQ(t.sine[i], 0.01 * i + 0.001) << i;
            EXPECT_DOUBLE_EQ(t.tangent[i], i + 0.5) << i;
        }
        for (int i : {0, 1, 500, 1000}) EXPECT_DOUBLE_EQ(t.visibility[i], 2 * i + 0.25) << i;
    }
}

TEST_F(CorrectionTablesTest, VisibilityRowsFillTheTableInFileOrder) {
    // The first columns say 1000, 5 and 0, yet the values land at 0, 1 and 2, and index 3 keeps
    // its reset zero.
    WriteVisibility("1000,0,0,11\r\n5,0,0,22\r\n0,0,0,33\r\n");
    LoadCorrectionTables();
    EXPECT_EQ(CorrectionTables.visibility[0], 11);
    EXPECT_EQ(CorrectionTables.visibility[1], 22);
    EXPECT_EQ(CorrectionTables.visibility[2], 33);
    EXPECT_EQ(CorrectionTables.visibility[3], 0);
}

TEST_F(CorrectionTablesTest, AHeaderWithABlankLeavesTheTablesZero) {
    // The angle header uses blanks instead of commas, and the visibility title has a blank in it;
    // with these headers neither table takes any value, although the rows below are well formed.
    WriteTable(kAngleTableFileName, "角度 sin tan\r\n", AngleRows(91, "\r\n"));
    WriteTable(kVisibilityTableFileName, "視程 テーブル\r\n電圧,a,b,視程\r\n",
               VisibilityRows(1001, "\r\n"));
    LoadCorrectionTables();
    for (int i = 0; i < kAngleTableSize; ++i) {
        ASSERT_EQ(CorrectionTables.sine[i], 0.0) << i;
        ASSERT_EQ(CorrectionTables.tangent[i], 0.0) << i;
    }
    for (int i = 0; i < kVisibilityTableSize; ++i) {
        ASSERT_EQ(CorrectionTables.visibility[i], 0.0) << i;
    }
}

// Each row is read as "%d,%lf,%lf": a conversion that fails stops that row
// where it failed, and the next row starts reading from there.
TEST_F(CorrectionTablesTest, ShortAndMalformedAngleFilesAreReadAsTheStreamFunctionsRead) {
    struct Case {
        const char* name;
        std::string rows;
        int loadedRows;  // entries from this one on stay 0
    };
    std::string ten = AngleRows(10, "\r\n");
    for (const Case& c : {
             // In each malformed case the bad row is row 10 and 91 good rows follow it, yet
             // entries from 10 on stay zero. The next read starts at the same unread text, for
             // example the "x", fails there again, and so no later row is taken.
             Case{"short file", ten, 10},
             Case{"no digits in row 10", ten + "x,1,1\r\n" + AngleRows(91, "\r\n"), 10},
             Case{"bad sine in row 10", ten + "10,abc,1\r\n" + AngleRows(91, "\r\n"), 10},
             Case{"separator ';' in row 10", ten + "10;0.5;1\r\n" + AngleRows(91, "\r\n"), 10},
             Case{"exponent without digits", ten + "10,1e+,1\r\n" + AngleRows(91, "\r\n"), 10},
             Case{"empty file", "", 0},
         }) {
        ResetCorrectionTables();
        WriteAngles(c.rows);
        LoadCorrectionTables();
        for (int i = 0; i < kAngleTableSize; ++i) {
            // Testing for != 0.0 works because every generated value is nonzero: row 0 has sine
            // 0.001 and tangent 0.5.
            EXPECT_EQ(CorrectionTables.sine[i] != 0.0, i < c.loadedRows) << c.name << " " << i;
            EXPECT_EQ(CorrectionTables.tangent[i] != 0.0, i < c.loadedRows) << c.name << " " << i;
        }
    }
}

TEST_F(CorrectionTablesTest, ARowMissingItsLastNumberSetsWhatItHasAndReadingGoesOn) {
    // Row 1 stops at the missing ",": sine[1] gets 0.3 and tangent[1] stays 0. The line end is
    // whitespace, which the next %d skips, so row 2 reads normally.
    WriteAngles("0,0.1,0.2\r\n1,0.3\r\n2,0.5,0.6\r\n");
    LoadCorrectionTables();
    EXPECT_EQ(CorrectionTables.sine[1], 0.3);
    EXPECT_EQ(CorrectionTables.tangent[1], 0.0);
    EXPECT_EQ(CorrectionTables.sine[2], 0.5);
    EXPECT_EQ(CorrectionTables.tangent[2], 0.6);
}

TEST_F(CorrectionTablesTest, RowsBeyondATableAreNotRead) {
    // Rows 91 and 92 and the extra visibility row lie past the tables' ends; the last real
    // entries, 90.5 and 2·1000 + 0.25 = 2000.25, must stay as they are.
    WriteAngles(AngleRows(91, "\r\n") + "91,9,9\r\n92,9,9\r\n");
    WriteVisibility(VisibilityRows(1001, "\r\n") + "7007,1,1,99\r\n");
    LoadCorrectionTables();
    EXPECT_DOUBLE_EQ(CorrectionTables.tangent[90], 90.5);
    EXPECT_DOUBLE_EQ(CorrectionTables.visibility[1000], 2000.25);
}

TEST_F(CorrectionTablesTest, AMissingFileLeavesItsTablesAsTheyAre) {
    WriteVisibility(VisibilityRows(1001, "\r\n"));
    LoadCorrectionTables();  // no angle file
    EXPECT_EQ(CorrectionTables.sine[45], 0.0);
    EXPECT_DOUBLE_EQ(CorrectionTables.visibility[3], 6.25);

    WriteAngles(AngleRows(91, "\r\n"));
    // On the second load the visibility file is gone, yet visibility[3] keeps the 6.25 from the
    // first load, and the call still returns 0.
    std::filesystem::remove(File(kVisibilityTableFileName));
    EXPECT_EQ(LoadCorrectionTables(), 0);
    EXPECT_DOUBLE_EQ(CorrectionTables.sine[45], 0.451);
    EXPECT_DOUBLE_EQ(CorrectionTables.visibility[3], 6.25);
}

TEST_F(CorrectionTablesTest, NumbersAreReadWithAPointWhateverTheLocale) {
    // The inputs cover a sign, an exponent, a missing leading or trailing digit, and a capital E,
    // all with '.' as the decimal point.
    WriteAngles("0,+1.5e-1,-.25\r\n1,2.,3E2\r\n");
    LoadCorrectionTables();
    EXPECT_EQ(CorrectionTables.sine[0], 0.15);
    EXPECT_EQ(CorrectionTables.tangent[0], -0.25);
    EXPECT_EQ(CorrectionTables.sine[1], 2.0);
    EXPECT_EQ(CorrectionTables.tangent[1], 300.0);
}

std::string LittleEndianBytes(double value) {
    // Copies the double's bytes in memory order; this is the layout the offset tests write and
    // expect to find in the file.
    unsigned char bytes[8];
    std::memcpy(bytes, &value, 8);  // this system is little-endian
    return std::string(reinterpret_cast<const char*>(bytes), 8);
}

TEST_F(CorrectionTablesTest, VisibilityOffsetFileGivesTheOffsetOrZero) {
    struct Case {
        const char* name;
        bool present;
        std::string bytes;
        double offset;
        int result;
    };
    // Each case sets the offset to 99 first. So an expected 0 shows that a failed read sets zero
    // instead of keeping the old value. A NaN fails like a short file, and bytes after the eighth
    // are ignored.
    for (const Case& c : {
             Case{"missing", false, "", 0.0, -1},
             Case{"empty", true, "", 0.0, -1},
             Case{"7 bytes", true, LittleEndianBytes(12.5).substr(0, 7), 0.0, -1},
             Case{"8 bytes", true, LittleEndianBytes(-37.25), -37.25, 0},
             Case{"longer", true, LittleEndianBytes(4.0) + "xyz", 4.0, 0},
             Case{"not a number", true, LittleEndianBytes(std::nan("")), 0.0, -1},
         }) {
        // Removing the file first makes the "missing" case real, whatever an earlier case left
        // behind.
        std::filesystem::remove(File(kVisibilityOffsetFileName));
        if (c.present) test::WriteBytes(File(kVisibilityOffsetFileName), c.bytes);
        SetVisibilityOffset(99.0);
        EXPECT_EQ(ReadVisibilityOffset(), c.result) << c.name;
        EXPECT_EQ(VisibilityOffset(), c.offset) << c.name;
    }
}

TEST_F(CorrectionTablesTest, WrittenOffsetIsEightLittleEndianBytesAndReadsBack) {
    ASSERT_EQ(WriteVisibilityOffset(-12.75), 0);
    EXPECT_EQ(VisibilityOffset(), -12.75);
    // The file must hold exactly these eight bytes, with nothing before or after them.
    EXPECT_EQ(test::ReadBytes(File(kVisibilityOffsetFileName)),
              std::string("\x00\x00\x00\x00\x00\x80\x29\xc0", 8));
    // Zeroing the in-memory value first proves that the read below really takes -12.75 from the
    // file.
    SetVisibilityOffset(0.0);
    ASSERT_EQ(ReadVisibilityOffset(), 0);
    EXPECT_EQ(VisibilityOffset(), -12.75);
}

TEST_F(CorrectionTablesTest, AnOffsetThatCannotBeWrittenIsStillUsed) {
    // A directory with the file's name makes the write fail with -1. The new offset is still kept
    // in memory, and no message box appears.
    std::filesystem::create_directory(File(kVisibilityOffsetFileName));  // blocks the file
    EXPECT_EQ(WriteVisibilityOffset(8.0), -1);
    EXPECT_EQ(VisibilityOffset(), 8.0);
    EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace tav
