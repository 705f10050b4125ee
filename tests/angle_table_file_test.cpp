/*
 * Ties the shipped angle-table file in resources to AngleTableFileBytes. The file must equal the
 * generated bytes, a separately built generator tool must write the same bytes when it exists, and
 * the loaded file must give exact sine values and a strictly rising tangent column.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "recording/angle_routines.h"
#include "recording/angle_table_text.h"
#include "recording/correction_tables.h"
#include "recording/load_correction_tables.h"
#include "tests/correction_tables_fixture.h"

namespace tav {
namespace {

const std::filesystem::path kDeliveredFile =
    std::filesystem::path(TAV_SOURCE_DIR) / "resources" / kAngleTableFileName;

using AngleTableFileTest = test::TablesTest;

TEST_F(AngleTableFileTest, DeliveredFileIsTheGeneratedOne) {
    std::string bytes = AngleTableFileBytes();
    // Compared byte for byte, so line endings and the encoding of the header count as well as the
    // numbers.
    EXPECT_EQ(test::ReadBytes(kDeliveredFile.string()), bytes);
    EXPECT_EQ(bytes.find(' '), std::string::npos);  // the header is one word
    EXPECT_EQ(bytes.substr(0, 16), "\x8a\x70\x93\x78,\x90\xb3\x8c\xb7,\x90\xb3\x90\xda\r\n");
    // The file must end with CRLF after its final row, with no blank line after it.
    EXPECT_EQ(bytes.substr(bytes.size() - 14), "\r\n90,1,1e+16\r\n");
}

TEST_F(AngleTableFileTest, GeneratorToolWritesTheSameFile) {
    std::filesystem::path tool = std::filesystem::path(TAV_TOOLS_DIR) / "gen_angle_table";
    // Skipped, not failed, in builds where the tool was not produced.
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "tool not built: " << tool;
    std::string command = tool.string() + " " + File("out.csv");
    // A zero status from std::system is required before the tool's output is compared.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(test::ReadBytes(File("out.csv")), AngleTableFileBytes());
}

TEST_F(AngleTableFileTest, LoadedDeliveredFileGivesTrueAngles) {
    std::filesystem::copy_file(kDeliveredFile, File(kAngleTableFileName));
    ASSERT_EQ(LoadCorrectionTables(), 0);
    EXPECT_EQ(SinDeg(30), 0.5);
    EXPECT_EQ(SinDeg(90), 1.0);
    EXPECT_EQ(CosDeg(0), 1.0);
    EXPECT_NEAR(SinDeg(45), 0.70710678118654752, 1e-15);
    EXPECT_EQ(CorrectionTables.tangent[45], 1.0);
    EXPECT_EQ(CorrectionTables.tangent[90], kTangentOf90);
    // Each tangent must be strictly greater than the one before it; equal neighbours fail here.
    for (int i = 1; i < kAngleTableSize; ++i) {
        ASSERT_GT(CorrectionTables.tangent[i], CorrectionTables.tangent[i - 1]) << i;
    }
    EXPECT_EQ(BearingDeg(1, 1), 46);  // an exact tan 45 counts as passed
}

}  // namespace
}  // namespace tav
