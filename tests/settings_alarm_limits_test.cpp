/*
 * Checks how the alarm file's per-channel switches and values become a point's upper and lower
 * limits. AlarmFile builds the fixed-size file image. ApplyAlarmLimits applies that image to a
 * record, and AlarmValueDivisor gives the scale for a channel and output format. LoadSite is
 * checked to take the limits from the alarm file when it is whole, and from the point file when
 * the alarm file is absent or short.
 */
#include <gtest/gtest.h>

#include "base/error_log.h"
#include "config/alarm_limits.h"
#include "config/settings_file_names.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "state/missing_value.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

// One channel's eight alarm words in file order: two alarm sets, each with an on switch and a
// value for the upper limit, then an on switch and a value for the lower limit.
struct Alarms {
    int32_t upper1On, upper1, lower1On, lower1, upper2On, upper2, lower2On, lower2;
};

// "alm.dat": 280 skipped bytes, then the alarms of channels 0.. as given,
// the remaining channels without alarms.
std::string AlarmFile(std::initializer_list<std::pair<int, Alarms>> channels) {
    // The image starts at the full expected size so a test can cut it shorter; channels not listed
    // keep all-zero words, so every one of their switches is off.
    std::string b(kAlarmFileSize, '\0');
    for (int i = 0; i < 280; ++i) b[i] = static_cast<char>(0x5A);
    for (auto [ch, a] : channels) {
        // Each channel record is eight 4-byte words, 32 bytes, after the 280-byte prefix; channel
        // 20 starts at 280 + 640 = 920.
        std::size_t at = 280 + ch * 32;
        int32_t values[8] = {a.upper1On, a.upper1, a.lower1On, a.lower1,
                             a.upper2On, a.upper2, a.lower2On, a.lower2};
        for (int i = 0; i < 8; ++i) test::PutInt32At(b, at + i * 4, values[i]);
    }
    return b;
}

class SettingsAlarmLimitsTest : public test::SettingsTest {};

TEST_F(SettingsAlarmLimitsTest, EnabledAlarmsGiveTheLimitsScaledByTheOutputFormat) {
    test::WriteBytes(File(kAlarmFileName), AlarmFile({{0, {1, 500, 1, -50, 1, 300, 1, -20}},
                                                      {1, {0, 999, 0, 999, 1, 123, 0, 0}},
                                                      {2, {1, 150000, 0, 0, 0, 0, 1, -250000}},
                                                      {8, {1, 1050, 0, 0, 0, 0, 0, 0}},
                                                      {12, {2, 10, 0, 0, 0, 0, 0, 0}},
                                                      {13, {1, 77, 1, 5, 0, 0, 0, 0}}}));
    SiteRecord site = DefaultSiteRecord();
    site.channels[0].outputFormat = 2;   // ÷ 10
    site.channels[1].outputFormat = 7;   // not divided
    site.channels[2].outputFormat = 6;   // ÷ 100000
    site.channels[8].outputFormat = 3;   // channel 9: never divided
    site.channels[13].outputFormat = 4;  // channels 13..28: never divided
    site.channels[5].upperLimit = 99;    // no alarms: none
    ASSERT_EQ(ApplyAlarmLimits(site), 0);
    // Both alarm sets are on here and the second set wins: 300 / 10 = 30 and -20 / 10 = -2, rather
    // than 50 and -5 from the first set.
    EXPECT_EQ(site.channels[0].upperLimit, 30.0);
    EXPECT_EQ(site.channels[0].lowerLimit, -2.0);
    // Only the second upper alarm is on, so 123 comes from it; both lower switches are off, which
    // gives the missing value.
    EXPECT_EQ(site.channels[1].upperLimit, 123.0);
    EXPECT_EQ(site.channels[1].lowerLimit, kMissingValue);
    // 150000 / 100000 = 1.5 comes from the first upper set, and -250000 / 100000 = -2.5 from the
    // second lower set.
    EXPECT_EQ(site.channels[2].upperLimit, 1.5);
    EXPECT_EQ(site.channels[2].lowerLimit, -2.5);
    EXPECT_EQ(site.channels[8].upperLimit, 1050.0);
    EXPECT_EQ(site.channels[12].upperLimit, kMissingValue);  // only 1 switches an alarm on
    EXPECT_EQ(site.channels[13].upperLimit, 77.0);
    EXPECT_EQ(site.channels[13].lowerLimit, 5.0);
    // A channel with every switch off does not keep its earlier limit: the 99 is replaced by the
    // missing value.
    EXPECT_EQ(site.channels[5].upperLimit, kMissingValue);
}

TEST_F(SettingsAlarmLimitsTest, DivisorsByChannelAndFormat) {
    EXPECT_EQ(AlarmValueDivisor(0, 1), 1.0);
    // Formats 2, 4 and 6 give divisors 10, 1000 and 100000 on a channel that is divided; channel
    // indexes 8 and 12 give 1 whatever the format, as do formats 0, 1 and 8.
    EXPECT_EQ(AlarmValueDivisor(11, 4), 1000.0);
    EXPECT_EQ(AlarmValueDivisor(3, 6), 100000.0);
    EXPECT_EQ(AlarmValueDivisor(8, 6), 1.0);
    EXPECT_EQ(AlarmValueDivisor(12, 2), 1.0);
    EXPECT_EQ(AlarmValueDivisor(0, 8), 1.0);
    EXPECT_EQ(AlarmValueDivisor(0, 0), 1.0);
}

TEST_F(SettingsAlarmLimitsTest, LoadSiteTakesTheLimitsFromTheAlarmFile) {
    LoadSiteList();
    SetSiteDefaults();
    std::string("P1").copy(currentSite.tail.code.data(), 2);
    currentSite.channels[20].upperLimit = 40.0;
    currentSite.channels[21].upperLimit = 41.0;
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);

    ASSERT_EQ(LoadSite(), 0);  // no alarm file: the point file's limits
    EXPECT_EQ(currentSite.channels[20].upperLimit, 40.0);

    std::string alarms = AlarmFile({{20, {1, 12, 0, 0, 0, 0, 0, 0}}});
    test::WriteBytes(File(kAlarmFileName), alarms);
    ASSERT_EQ(LoadSite(), 0);
    EXPECT_EQ(currentSite.channels[20].upperLimit, 12.0);
    // The point file gave channel 21 a limit of 41, but all its alarms are off in the whole alarm
    // file, so the limit becomes the missing value.
    EXPECT_EQ(currentSite.channels[21].upperLimit, kMissingValue);

    // A short alarm file is logged and ignored.
    test::WriteBytes(File(kAlarmFileName), alarms.substr(0, kAlarmFileSize - 1));
    ASSERT_EQ(LoadSite(), 0);
    // With the short file ignored, channel 20 is back at the point file's 40, so the earlier alarm
    // value of 12 does not carry over into this load.
    EXPECT_EQ(currentSite.channels[20].upperLimit, 40.0);
    EXPECT_NE(test::ReadBytes(File(kErrorLogName)).find("alm.dat"), std::string::npos);
}

}  // namespace
}  // namespace tav
