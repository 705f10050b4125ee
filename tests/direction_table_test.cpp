/*
 * Tests building the direction correction table from a calibration points file and applying it to
 * a magnetic heading pair. DirectionTableTest writes the points file in CP932, calls
 * BuildDirectionTable, reads CorrectionTables.direction and compares the table file written with
 * one decimal line per entry, CRLF-ended. Between points the entries step linearly from the
 * previous point, with each offset rounded half away from zero, and past the last point they run
 * toward entry 0 one turn on. DirectionCorrectionTest loads the correction tables with an angle
 * table copied from the resources, makes channels 6 and 7 the heading components and checks that
 * CorrectDirection rewrites only those two, as a vector of length 300 pointing along the corrected
 * direction.
 */
#include "recording/direction_table.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "base/error_log.h"
#include "base/text_codec.h"
#include "recording/correction_tables.h"
#include "recording/direction_correction.h"
#include "recording/load_correction_tables.h"
#include "state/channel_roles.h"
#include "tests/correction_tables_fixture.h"

namespace tav {
namespace {

class DirectionTableTest : public test::TablesTest {
  protected:
    void WritePoints(const std::string& text) {
        test::WriteBytes(File(kDirectionPointsFileName), Utf8ToCp932(text));
    }
    const std::array<int32_t, kDirectionTableSize>& Table() { return CorrectionTables.direction; }
    void ExpectIdentity() {
        // Identity means entry i holds i.
        for (int i = 0; i < kDirectionTableSize; ++i) ASSERT_EQ(Table()[i], i) << i;
    }
    void ExpectEveryEntryIsADirection() {
        for (int i = 0; i < kDirectionTableSize; ++i) {
            ASSERT_GE(Table()[i], 0) << i;
            ASSERT_LT(Table()[i], 360) << i;
        }
    }
    std::string TableFileFor(const std::array<int32_t, kDirectionTableSize>& table) {
        std::string text;
        for (int32_t entry : table) text += std::to_string(entry) + "\r\n";
        return text;
    }
};

TEST_F(DirectionTableTest, WithoutCalibrationFileTheTableIsTheIdentity) {
    // The table is filled with 7 first, so the identity can only come from the build; no table
    // file is written when there is no points file.
    CorrectionTables.direction.fill(7);
    EXPECT_EQ(BuildDirectionTable(), 0);
    ExpectIdentity();
    EXPECT_FALSE(std::filesystem::exists(File(kDirectionTableFileName)));
}

TEST_F(DirectionTableTest, PointsAtTheQuartersGiveALinearTableWithHalvesAwayFromZero) {
    WritePoints("方位,補正\r\n0,0\r\n90,45\r\n180,0\r\n270,270\r\n359,359\r\n");
    ASSERT_EQ(BuildDirectionTable(), 0);
    // Halves are rounded on the offset from the point: entry 1 is 0 + R(0.5) = 1, entry 91 is 45 +
    // R(−0.5) = 44.
    for (int i = 0; i <= 90; ++i) EXPECT_EQ(Table()[i], (i + 1) / 2) << i;          // +0.5 steps
    for (int i = 90; i <= 180; ++i) EXPECT_EQ(Table()[i], 45 - (i - 89) / 2) << i;  // −0.5 steps
    for (int i = 180; i <= 270; ++i) EXPECT_EQ(Table()[i], 3 * (i - 180)) << i;
    for (int i = 270; i < 360; ++i) EXPECT_EQ(Table()[i], i) << i;
    EXPECT_EQ(Table()[91], 44);  // 45 − 0.5
    EXPECT_EQ(Table()[1], 1);    // 0 + 0.5
    EXPECT_EQ(test::ReadBytes(File(kDirectionTableFileName)), TableFileFor(Table()));
    EXPECT_EQ(test::ReadBytes(File(kDirectionTableFileName)).substr(0, 12), "0\r\n1\r\n1\r\n2\r\n");
}

TEST_F(DirectionTableTest, ReadingStopsAtTheFirstLineWithoutTwoNumbers) {
    // The "30;60" line has no comma, so reading stops there and only (10,20) and (20,40) are used;
    // entries after 20 run toward entry 0 at 360, 340 entries and 320 degrees away.
    WritePoints("方位,補正\n10,20\n20,40\n30;60\n40,80\n");  // LF line ends
    ASSERT_EQ(BuildDirectionTable(), 0);
    EXPECT_EQ(Table()[10], 20);
    EXPECT_EQ(Table()[20], 40);
    EXPECT_EQ(Table()[30], 49);  // 40 + R(320 × 10 / 340), not the 60 after the bad line
    EXPECT_EQ(Table()[40], 59);
    ExpectEveryEntryIsADirection();
}

TEST_F(DirectionTableTest, AHeaderWithABlankLeavesNoPointsAndGivesTheIdentity) {
    WritePoints("方位 補正\r\n90,45\r\n180,0\r\n");
    // A header holding a blank leaves no points, yet the identity table file is still written.
    ASSERT_EQ(BuildDirectionTable(), 0);
    ExpectIdentity();
    EXPECT_EQ(test::ReadBytes(File(kDirectionTableFileName)), TableFileFor(Table()));
}

TEST_F(DirectionTableTest, PointsOutsideTheCircleAreSkippedAndLogged) {
    // The first build, with only valid points, gives the expected table and writes no error log.
    WritePoints("h\r\n90,100\r\n180,200\r\n");
    ASSERT_EQ(BuildDirectionTable(), 0);
    auto expected = Table();
    EXPECT_FALSE(std::filesystem::exists(File(kErrorLogName)));

    // Six points are invalid: 400 and −5 as directions, 400 and −1 as corrections, 360 and the
    // oversized number; the table comes out as before and the log counts the six.
    WritePoints("h\r\n400,10\r\n90,100\r\n-5,3\r\n10,400\r\n360,0\r\n180,200\r\n20,-1\r\n" +
                std::string("99999999999,5\r\n"));
    ASSERT_EQ(BuildDirectionTable(), 0);
    EXPECT_EQ(Table(), expected);
    ExpectEveryEntryIsADirection();
    std::string log = test::ReadBytes(File(kErrorLogName));
    EXPECT_NE(log.find(Utf8ToCp932("6 件を無視")), std::string::npos);
}

TEST_F(DirectionTableTest, EntriesAfterTheLastPointRunTowardEntryZeroOneTurnOn) {
    WritePoints("h\r\n180,185\r\n");
    ASSERT_EQ(BuildDirectionTable(), 0);
    ExpectEveryEntryIsADirection();
    // From the single point (180,185) entries rise toward 360 at entry 360: entry 359 is 185 +
    // R(175 × 179 / 180) = 359.
    for (int i = 181; i < 360; ++i) EXPECT_GE(Table()[i], Table()[i - 1]) << i;
    EXPECT_EQ(Table()[359], 359);  // 185 + R(175 × 179 / 180)

    WritePoints("h\r\n0,10\r\n358,359\r\n");  // 359 runs from 359 toward 370
    ASSERT_EQ(BuildDirectionTable(), 0);
    EXPECT_EQ(Table()[0], 10);
    EXPECT_EQ(Table()[359], 5);  // 359 + R(5.5) = 365
    ExpectEveryEntryIsADirection();

    WritePoints("h\r\n");  // no point at all: one even turn
    ASSERT_EQ(BuildDirectionTable(), 0);
    ExpectIdentity();
}

TEST_F(DirectionTableTest, TableThatCannotBeWrittenIsStillBuilt) {
    // A directory at the table file's path makes the write fail with -1, but the table in memory
    // is still built.
    std::filesystem::create_directory(File(kDirectionTableFileName));
    WritePoints("h\r\n90,45\r\n");
    EXPECT_EQ(BuildDirectionTable(), -1);
    EXPECT_EQ(Table()[90], 45);
}

class DirectionCorrectionTest : public DirectionTableTest {
  protected:
    void SetUp() override {
        DirectionTableTest::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(TAV_SOURCE_DIR) / "resources" / kAngleTableFileName,
            File(kAngleTableFileName));
        ASSERT_EQ(LoadCorrectionTables(), 0);
        ChannelRoles.magHeadingX = 6;
        ChannelRoles.magHeadingY = 7;
        // Every channel starts at 1.5, so any channel other than 6 and 7 that changes shows up.
        values_.fill(1.5);
    }
    // Corrects the pair (x, y) and checks it became the vector of direction t.
    void ExpectCorrected(double x, double y, int t) {
        values_[6] = x;
        values_[7] = y;
        CorrectDirection(values_.data());
        // x is 300 × sin t and y is 300 × cos t, so t is measured from the y component toward the
        // x component.
        EXPECT_NEAR(values_[6], 300 * std::sin(t * std::numbers::pi / 180), 1e-9) << x << "," << y;
        EXPECT_NEAR(values_[7], 300 * std::cos(t * std::numbers::pi / 180), 1e-9) << x << "," << y;
        for (int c = 0; c < 6; ++c) ASSERT_EQ(values_[c], 1.5) << c;
        for (int c = 8; c < kChannelCount; ++c) ASSERT_EQ(values_[c], 1.5) << c;
    }
    std::array<double, kChannelCount> values_;
};

TEST_F(DirectionCorrectionTest, BearingThroughTheTableTurnedBy171) {
    // Bearing 0 on the identity table gives 0 + 171; bearing 90 gives 261; 270 gives 441 − 360 =
    // 81.
    ExpectCorrected(0, 1, 171);
    ExpectCorrected(1, 0, 261);
    ExpectCorrected(-1, 0, 81);       // 270 + 171 − 360
    ExpectCorrected(-0.001, 1, 171);  // bearing 360 counts as 0
    ExpectCorrected(0.5, -0.5, 307);  // bearing 136 (tan 45 is exactly 1)
    // Entry 90 set to 200 gives 200 + 171 − 360 = 11; after rebuilding with the point (90,45),
    // bearing 90 gives 45 + 171 = 216.
    CorrectionTables.direction[90] = 200;
    ExpectCorrected(1, 0, 11);
    WritePoints("h\r\n90,45\r\n");
    ASSERT_EQ(BuildDirectionTable(), 0);
    ExpectCorrected(3, 0, 216);
}

TEST_F(DirectionCorrectionTest, AnyTableEntryGivesADirectionInsideTheCircle) {
    // Entries outside the circle still wrap: −5000 + 171 = −4829, and adding 14 × 360 gives 211.
    CorrectionTables.direction[0] = -5000;
    ExpectCorrected(0, 1, 211);  // −5000 + 171 ≡ 211
    CorrectionTables.direction[0] = INT_MAX;
    // The expected value is worked out in 64 bits, because INT_MAX + 171 does not fit in an int.
    ExpectCorrected(0, 1, static_cast<int>((int64_t{INT_MAX} + 171) % 360));
}

TEST_F(DirectionCorrectionTest, MissingRolesOrComponentsLeaveTheValuesAlone) {
    struct Case {
        int east, north;
        double x, y;
    };
    // Each case leaves both components as they were: a missing role, 28 as the east role, a
    // missing component or a NaN component.
    for (Case c : {Case{kMissingIndex, 7, 1, 1}, Case{6, kMissingIndex, 1, 1}, Case{28, 7, 1, 1},
                   Case{6, 7, kMissingValue, 1}, Case{6, 7, 1, kMissingValue},
                   Case{6, 7, std::nan(""), 1}}) {
        ChannelRoles.magHeadingX = c.east;
        ChannelRoles.magHeadingY = c.north;
        values_.fill(1.5);
        values_[6] = c.x;
        values_[7] = c.y;
        CorrectDirection(values_.data());
        if (std::isnan(c.x)) {
            // NaN never equals itself, so the NaN case is checked with isnan.
            EXPECT_TRUE(std::isnan(values_[6]));
        } else {
            EXPECT_EQ(values_[6], c.x);
        }
        EXPECT_EQ(values_[7], c.y);
        for (int i = 0; i < 6; ++i) ASSERT_EQ(values_[i], 1.5);
    }
}

}  // namespace
}  // namespace tav
