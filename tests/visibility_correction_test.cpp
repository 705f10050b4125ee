/*
 * Tests CorrectVisibility. When both the sensor role and the visibility role name channels inside
 * the array, it adds the offset to up to four channels starting at the sensor channel. It then
 * rounds the offset sensor value, keeps it within 0…1000 and writes that table entry into the
 * visibility channel. Otherwise no value changes.
 */
#include "recording/visibility_correction.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "recording/correction_tables.h"
#include "state/channel_roles.h"
#include "state/shared_state.h"

namespace tav {
namespace {

// Entry i holds 10·i + 3, so EntryOf recovers the index: 1353 gives (1353 − 3) / 10 = 135.
class VisibilityCorrectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSharedState();
        ResetCorrectionTables();
        // entry i holds 10·i + 3, so the value names its entry
        for (int i = 0; i < kVisibilityTableSize; ++i) CorrectionTables.visibility[i] = 10 * i + 3;
        values_.fill(1.0);
    }
    void TearDown() override {
        ResetCorrectionTables();
        ResetSharedState();
    }
    static int EntryOf(double visibility) { return static_cast<int>(visibility - 3) / 10; }

    std::array<double, kChannelCount> values_;
};

// Halves round up (999.5 gives 1000, 0.49 gives 0) and the offset is added before the lookup (250
// + 50 gives 300). Values below 0 use entry 0 and values above 1000 use entry 1000. NaN uses entry
// 0 and infinity uses entry 1000.
TEST_F(VisibilityCorrectionTest, CorrectedReadingPicksTheNearestEntryWithinTheTable) {
    ChannelRoles.visibilitySensor = 4;
    ChannelRoles.visibility = 20;
    struct Case {
        double raw;
        double offset;
        int entry;
    };
    for (Case c : {Case{-3, 0, 0}, Case{1000.4, 0, 1000}, Case{999.5, 0, 1000},
                   Case{999.49, 0, 999}, Case{0.49, 0, 0}, Case{0.5, 0, 1}, Case{-0.9, 0, 0},
                   Case{250, 50, 300}, Case{250, -300, 0}, Case{1e300, 0, 1000}, Case{-1e300, 0, 0},
                   Case{std::nan(""), 0, 0}, Case{INFINITY, 0, 1000}}) {
        values_.fill(1.0);
        values_[4] = c.raw;
        SetVisibilityOffset(c.offset);
        CorrectVisibility(values_.data());
        EXPECT_EQ(EntryOf(values_[20]), c.entry) << c.raw << " + " << c.offset;
    }
}

// With the sensor on channel 10, channels 10 to 13 become their value + 25. The lookup uses
// channel 10 after the offset: 110 + 25 = 135, which gives 1353 in channel 2.
TEST_F(VisibilityCorrectionTest, OffsetGoesOnTheFourMeterValuesOnly) {
    ChannelRoles.visibilitySensor = 10;
    ChannelRoles.visibility = 2;
    SetVisibilityOffset(25.0);
    for (int c = 0; c < kChannelCount; ++c) values_[c] = 100.0 + c;
    CorrectVisibility(values_.data());
    for (int c = 0; c < kChannelCount; ++c) {
        if (c == 2) continue;
        EXPECT_EQ(values_[c], 100.0 + c + (c >= 10 && c <= 13 ? 25.0 : 0.0)) << c;
    }
    EXPECT_EQ(values_[2], 10 * 135 + 3);
}

// The missing marker is offset like any other number, and the result looks up entry 0, which holds
// 3.
TEST_F(VisibilityCorrectionTest, AMissingRawReadingIsOffsetAndLooksUpEntryZero) {
    ChannelRoles.visibilitySensor = 0;
    ChannelRoles.visibility = 5;
    SetVisibilityOffset(40.0);
    values_[0] = kMissingValue;
    CorrectVisibility(values_.data());
    EXPECT_EQ(values_[0], kMissingValue + 40.0);
    EXPECT_EQ(values_[5], 3.0);
}

// One role missing, or a role index such as −1 or 28 outside the channels, must leave every value
// unchanged, offset included.
TEST_F(VisibilityCorrectionTest, WithoutBothRolesNothingChanges) {
    SetVisibilityOffset(40.0);
    struct Case {
        int sensor;
        int visibility;
    };
    for (Case c : {Case{4, kMissingIndex}, Case{kMissingIndex, 20}, Case{28, 20}, Case{-1, 20},
                   Case{4, 28}}) {
        ChannelRoles.visibilitySensor = c.sensor;
        ChannelRoles.visibility = c.visibility;
        values_.fill(7.0);
        CorrectVisibility(values_.data());
        for (double v : values_) EXPECT_EQ(v, 7.0) << c.sensor << " " << c.visibility;
    }
}

// The sensor on channel 26 offsets only 26 and 27, leaving 25 alone. 60 + 2 = 62 looks up 623 in
// channel 0.
TEST_F(VisibilityCorrectionTest, MeterNearTheLastChannelOffsetsOnlyChannelsThatExist) {
    ChannelRoles.visibilitySensor = 26;
    ChannelRoles.visibility = 0;
    SetVisibilityOffset(2.0);
    values_[25] = 5.0;
    values_[26] = 60.0;
    values_[27] = 70.0;
    CorrectVisibility(values_.data());
    EXPECT_EQ(values_[25], 5.0);
    EXPECT_EQ(values_[26], 62.0);
    EXPECT_EQ(values_[27], 72.0);
    EXPECT_EQ(values_[0], 10 * 62 + 3);
}

}  // namespace
}  // namespace tav
