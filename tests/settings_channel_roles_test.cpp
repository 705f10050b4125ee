/*
 * Checks how FindChannelRoles assigns measurement roles to channel indexes by matching the stored
 * CP932 channel names. Longer sensor names are told apart from the shorter names they begin with.
 * Repeated names keep either the first or the last match, depending on the role. Latitude and
 * longitude each take a pair of channels, and the results land in the global ChannelRoles.
 */
#include <gtest/gtest.h>

#include "config/channel_role_search.h"
#include "config/site_defaults.h"
#include "state/channel_roles.h"
#include "state/missing_value.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

// A channel table with only these names (channel index, UTF-8 name).
SiteRecord Named(std::initializer_list<std::pair<int, const char*>> names) {
    // Starts from the default table and blanks every name so that only the listed channels can
    // match.
    SiteRecord site = DefaultSiteRecord();
    for (auto& c : site.channels) PadCopy(c.name.data(), 8, "");
    for (auto [ch, name] : names) PadCopy(site.channels[ch].name.data(), 8, Utf8ToCp932(name));
    return site;
}

TEST(SettingsChannelRoles, SensorPrefixesComeBeforeTheShorterOnes) {
    FindChannelRoles(Named({{0, "風向計"},
                            {1, "風向"},
                            {2, "風速計1"},
                            {3, "風速"},
                            {4, "車速度"},
                            {5, "速度"},
                            {6, "磁方位X"},
                            {7, "磁方位Y"},
                            {8, "ＫＰ"}}));
    // 風速計1 at index 2 still counts as the sensor, so a name is matched by its leading characters
    // and the sensor names are tried before the shorter 風速.
    EXPECT_EQ(ChannelRoles.windDirSensor, 0);
    EXPECT_EQ(ChannelRoles.windDir, 1);
    EXPECT_EQ(ChannelRoles.windSpeedSensor, 2);
    EXPECT_EQ(ChannelRoles.windSpeed, 3);
    EXPECT_EQ(ChannelRoles.vehicleSpeed, 4);
    EXPECT_EQ(ChannelRoles.speed, 5);
    EXPECT_EQ(ChannelRoles.magHeadingX, 6);
    EXPECT_EQ(ChannelRoles.magHeadingY, 7);
    EXPECT_EQ(ChannelRoles.kpChannel, 8);
    EXPECT_EQ(ChannelRoles.airTemp, kMissingIndex);
    EXPECT_EQ(ChannelRoles.latitude, kMissingIndex);
}

TEST(SettingsChannelRoles, FirstVisibilitySensorStaysOtherRolesTakeTheLast) {
    FindChannelRoles(
        Named({{3, "視程計A"}, {5, "視程計B"}, {6, "視程"}, {2, "気温"}, {9, "気温2"}}));
    EXPECT_EQ(ChannelRoles.visibilitySensor, 3);
    // A later plain visibility or air-temperature name replaces an earlier one: 気温2 at index 9
    // wins over 気温 at index 2.
    EXPECT_EQ(ChannelRoles.visibility, 6);
    EXPECT_EQ(ChannelRoles.airTemp, 9);
    EXPECT_EQ(ChannelRoles.kpChannel, 0);  // no "ＫＰ" channel: channel 1
}

TEST(SettingsChannelRoles, LatitudeAndLongitudeTakeTwoChannels) {
    // Channel 27 holds the latitude: channel 28 belongs to it and is not examined.
    FindChannelRoles(Named({{10, "東経"}, {11, "東経"}, {26, "北緯"}, {27, "ＫＰ"}}));
    // Channel 11 is taken as the second half of the longitude pair at 10, so its own 東経 name does
    // not start a new pair.
    EXPECT_EQ(ChannelRoles.longitude, 10);
    EXPECT_EQ(ChannelRoles.longitudeNext, 11);
    EXPECT_EQ(ChannelRoles.latitude, 26);
    EXPECT_EQ(ChannelRoles.latitudeNext, 27);
    // Index 27 is taken as the second half of the latitude pair, so its ＫＰ name is never examined
    // and the KP channel stays at its default of 0.
    EXPECT_EQ(ChannelRoles.kpChannel, 0);
}

TEST(SettingsChannelRoles, LatitudeOnTheLastChannelHasNoSecondChannelAndNoRole) {
    FindChannelRoles(Named({{27, "北緯"}}));
    // Index 27 has no channel after it, so no pair forms and both latitude roles stay missing.
    EXPECT_EQ(ChannelRoles.latitude, kMissingIndex);
    EXPECT_EQ(ChannelRoles.latitudeNext, kMissingIndex);
    // An earlier latitude pair is kept.
    FindChannelRoles(Named({{16, "北緯"}, {27, "北緯"}}));
    EXPECT_EQ(ChannelRoles.latitude, 16);
    EXPECT_EQ(ChannelRoles.latitudeNext, 17);
}

TEST(SettingsChannelRoles, NamesAreComparedAsStoredBytes) {
    SiteRecord site = Named({});
    // "気温" with its second character's bytes changed is no air temperature.
    std::string name = Utf8ToCp932("気温");
    // Byte 3 is the second byte of the second double-byte character.
    name[3] = static_cast<char>(name[3] + 1);
    PadCopy(site.channels[4].name.data(), 8, name);
    FindChannelRoles(site);
    EXPECT_EQ(ChannelRoles.airTemp, kMissingIndex);
}

}  // namespace
}  // namespace tav
