/*
 * Checks the degree-based SinDeg, CosDeg and BearingDeg against the standard library after the
 * fixture has loaded the shipped angle table into CorrectionTables. The sine and cosine cases
 * expect the angle to be rounded to a whole degree and wrapped into the circle before the table is
 * read, with NaN and infinities giving NaN. BearingDeg turns an east and north component into a
 * whole-degree bearing by placing their ratio among the table's tangents within a quadrant. The
 * two plain TEST cases fill the shared table by hand, so they reset it first instead of using the
 * fixture.
 */
#include "recording/angle_routines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "recording/correction_tables.h"
#include "recording/load_correction_tables.h"
#include "state/missing_value.h"
#include "tests/correction_tables_fixture.h"

namespace tav {
namespace {

// Used only to build the reference values for std::sin and std::cos; the routines under test take
// degrees.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

// The routines on the program's default "風向.csv" from resources/.
class AngleRoutinesTest : public test::TablesTest {
  protected:
    // Each test gets a fresh copy of the shipped table at the fixture's File path, and
    // LoadCorrectionTables must return 0 before any routine is called.
    void SetUp() override {
        test::TablesTest::SetUp();
        std::filesystem::copy_file(
            std::filesystem::path(TAV_SOURCE_DIR) / "resources" / kAngleTableFileName,
            File(kAngleTableFileName));
        ASSERT_EQ(LoadCorrectionTables(), 0);
    }
};

TEST_F(AngleRoutinesTest, SineAndCosineOfEveryWholeDegreeAroundTheCircle) {
    for (int n = 0; n <= 360; ++n) {
        // A tolerance of 1e-14 means every table entry must be within rounding of the true value;
        // streaming n names the failing degree.
        ASSERT_NEAR(SinDeg(n), std::sin(n * kRadiansPerDegree), 1e-14) << n;
        ASSERT_NEAR(CosDeg(n), std::cos(n * kRadiansPerDegree), 1e-14) << n;
    }
    // Exact equality demands that the table hold exactly 0.5 and -0.5 at these degrees, not merely
    // values close to them.
    EXPECT_EQ(SinDeg(30), 0.5);
    EXPECT_EQ(CosDeg(60), 0.5);
    EXPECT_EQ(SinDeg(210), -0.5);
    EXPECT_EQ(CosDeg(300), 0.5);
}

TEST_F(AngleRoutinesTest, AnglesRoundToTheNearestDegreeAcrossQuadrantBoundaries) {
    struct Case {
        double angle;
        int degree;
    };
    // Halves round upward rather than away from zero: 89.5 gives 90, but -0.5 gives 0 rather than
    // 359, and 360.49 stays at 360.
    for (Case c :
         {Case{0.49, 0}, Case{0.5, 1}, Case{89.49, 89}, Case{89.5, 90}, Case{90.5, 91},
          Case{179.49, 179}, Case{179.5, 180}, Case{180.5, 181}, Case{269.49, 269},
          Case{269.5, 270}, Case{270.5, 271}, Case{359.5, 360}, Case{360.49, 360}, Case{-0.5, 0}}) {
        EXPECT_NEAR(SinDeg(c.angle), std::sin(c.degree * kRadiansPerDegree), 1e-14) << c.angle;
        EXPECT_NEAR(CosDeg(c.angle), std::cos(c.degree * kRadiansPerDegree), 1e-14) << c.angle;
    }
}

TEST_F(AngleRoutinesTest, AnglesOutsideTheCircleAreTurnedIntoIt) {
    struct Case {
        double angle;
        int degree;
    };
    // Wrapping happens after rounding by whole turns: -0.6 rounds to -1 and becomes 359, and
    // -32767 is 91 turns less 7 degrees, hence 353.
    for (Case c : {Case{-30, 330}, Case{-0.6, 359}, Case{360.5, 1}, Case{390, 30}, Case{560, 200},
                   Case{-32767, 353}, Case{1e18, 280}, Case{-1e18, 80}}) {
        EXPECT_NEAR(SinDeg(c.angle), std::sin(c.degree * kRadiansPerDegree), 1e-14) << c.angle;
        EXPECT_NEAR(CosDeg(c.angle), std::cos(c.degree * kRadiansPerDegree), 1e-14) << c.angle;
    }
    // NaN and both infinities must come out as NaN instead of landing on some table entry.
    EXPECT_TRUE(std::isnan(SinDeg(std::nan(""))));
    EXPECT_TRUE(std::isnan(CosDeg(INFINITY)));
    EXPECT_TRUE(std::isnan(SinDeg(-INFINITY)));
}

TEST_F(AngleRoutinesTest, BearingOnTheAxesAndInEachQuadrant) {
    struct Case {
        double x, y;
        int bearing;
    };
    // x is east and y is north, so (0,1) gives 0 and (1,0) gives 90; the origin counts as 180, and
    // an x as small as -1e-300 already gives 270.
    for (Case c : {Case{0, 1, 0}, Case{0, -1, 180}, Case{0, 0, 180}, Case{1, 0, 90},
                   Case{-1, 0, 270}, Case{2.5, 0, 90}, Case{-1e-300, 0, 270}}) {
        EXPECT_EQ(BearingDeg(c.x, c.y), c.bearing) << c.x << "," << c.y;
    }
    // Off the whole degrees, a direction θ gives the next whole degree up.
    for (double theta :
         {0.2, 10.3, 44.6, 89.99, 90.2, 100.7, 179.5, 180.4, 200.2, 269.9, 270.1, 300.9, 359.99}) {
        // sin and cos of θ as x and y aim straight at θ; scaling both by 1000 checks that only
        // their ratio matters.
        double x = std::sin(theta * kRadiansPerDegree);
        double y = std::cos(theta * kRadiansPerDegree);
        EXPECT_EQ(BearingDeg(x, y), static_cast<int>(std::ceil(theta))) << theta;
        EXPECT_EQ(BearingDeg(1000 * x, 1000 * y), static_cast<int>(std::ceil(theta))) << theta;
    }
}

TEST_F(AngleRoutinesTest, BearingOfAMissingOrNanComponentIsMissing) {
    // kMissingValue or NaN in either component yields kMissingIndex, not a bearing.
    EXPECT_EQ(BearingDeg(kMissingValue, 1.0), kMissingIndex);
    EXPECT_EQ(BearingDeg(1.0, kMissingValue), kMissingIndex);
    EXPECT_EQ(BearingDeg(std::nan(""), 1.0), kMissingIndex);
    EXPECT_EQ(BearingDeg(0.0, std::nan("")), kMissingIndex);
    // An infinite component is not treated as missing: infinite east lands on 90.
    EXPECT_EQ(BearingDeg(INFINITY, 1.0), 90);
    EXPECT_EQ(BearingDeg(1.0, INFINITY), 1);  // ratio 0 is not past tan 0
}

TEST(BearingDeg, ARatioEqualToATableEntryCountsAsPastIt) {
    // No file is loaded here; the table starts from reset values and is reset again at the end so
    // later tests do not see these entries.
    ResetCorrectionTables();
    auto& tangent = CorrectionTables.tangent;
    // Below entry 45 everything is 0.5 and above it 2.0, so a ratio of 1 passes 45 entries and
    // also entry 45 when it equals 1, which gives 46.
    for (int i = 0; i < kAngleTableSize; ++i) tangent[i] = i < 45 ? 0.5 : 2.0;
    tangent[45] = 1.0;
    EXPECT_EQ(BearingDeg(1, 1), 46);
    // The other quadrants add the same 46 to bases of 90, 180 and 270: 136, 226 and 316.
    EXPECT_EQ(BearingDeg(1, -1), 136);
    EXPECT_EQ(BearingDeg(-1, -1), 226);
    EXPECT_EQ(BearingDeg(-1, 1), 316);
    // One ulp above 1.0, entry 45 is no longer passed, so the result drops to 45 and 315.
    tangent[45] = std::nextafter(1.0, 2.0);
    EXPECT_EQ(BearingDeg(1, 1), 45);
    EXPECT_EQ(BearingDeg(-1, 1), 315);
    ResetCorrectionTables();
}

TEST(BearingDeg, WithEmptyTablesEveryQuadrantGivesItsBase) {
    ResetCorrectionTables();  // all tangents 0: no entry exceeds a positive ratio
    // With every tangent zero, each quadrant yields its base: (1,2) gives 90 and (-1,2) gives 360.
    EXPECT_EQ(BearingDeg(1, 2), 90);
    EXPECT_EQ(BearingDeg(-1, 2), 360);
    // SinDeg also reads the reset table, so it returns 0.0 even at 45.
    EXPECT_EQ(SinDeg(45), 0.0);
}

}  // namespace
}  // namespace tav
