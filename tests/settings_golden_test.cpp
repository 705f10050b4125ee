// Settings files built byte by byte, read by the loaders and written back.

#include <gtest/gtest.h>

#include <cstdio>

#include "config/settings_file_names.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/system_settings_file.h"
#include "state/channel_roles.h"
#include "state/kp_state.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

using test::Padded;
using test::PutDoubleAt;
using test::PutShortAt;
using test::PutTextAt;

// The header is 78 bytes and each of the 28 channel records is 172 bytes, so the tail starts at 78
// + 4816 = 4894; the 5406-byte file leaves 512 bytes for the tail.
constexpr std::size_t kTail = 78 + 28 * 172;

// A list whose slot 0 is the point "観測地点A" with the code "P1", current
// index 0; the bytes past each entry's NUL carry a pattern.
std::string GoldenSiteList() {
    // The list is 4004 bytes: the version and the current index as 2-byte shorts, then 100 entries
    // of 32 bytes from offset 4, then 100 codes of 8 bytes from offset 3204.
    std::string b(4004, '\0');
    PutShortAt(b, 0, 500);
    PutShortAt(b, 2, 0);
    for (int i = 0; i < 100; ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%03d.", i + 1);
        std::string name = i == 0 ? Padded("観測地点A", 20) : std::string(20, ' ');
        // Each entry is a 4-character number plus a 20-byte name; byte 24 stays 0, and bytes
        // 25..31 get a pattern that a round trip must keep.
        PutTextAt(b, 4 + i * 32, std::string(number) + name);
        PutTextAt(b, 4 + i * 32 + 25, "\x01\x02\x03\x04\x05\x06\x07");
        // Slot 0's code is P1 padded with zeros; the other slots hold six spaces followed by two
        // zero bytes from the initial fill.
        PutTextAt(b, 3204 + i * 8, i == 0 ? std::string("P1\0\0\0\0\0\0", 8) : "      ");
    }
    return b;
}

// A point file with a distinct value in every field and patterns in the
// reserved bytes.
std::string GoldenSite() {
    // Builds the 78-byte header with the name, the old code, the telephone, the line type at 46
    // and the version at 76; the bytes between the fields carry patterns.
    std::string b(5406, '\0');
    PutTextAt(b, 0, Padded("観測地点A", 20));
    PutTextAt(b, 21, "\x7f");
    PutTextAt(b, 22, "OLD");
    PutTextAt(b, 26, Padded("011-222-3333", 18));
    PutShortAt(b, 46, 4);
    for (int i = 0; i < 28; ++i) b[48 + i] = static_cast<char>(0xA0 + i);
    PutShortAt(b, 76, 500);
    for (int ch = 0; ch < 28; ++ch) {
        // Channel record layout: name at +0, a at +12, b at +20, output format at +28, unit at
        // +30. Maximum, minimum, conversion mode, connected channel, KP method and measurement
        // mode follow as shorts from +36. Upper and lower limits sit at +52 and +60, and 104
        // patterned bytes run from +68.
        std::size_t c = 78 + ch * 172;
        char name[16];
        std::snprintf(name, sizeof name, "CH%02d", ch + 1);
        PutTextAt(b, c, Padded(name, 8));
        PutTextAt(b, c + 9, "\x11\x22\x33");
        // For channel index 2 these formulas give a 3.5, b -0.5, format 3, maximum 1002, minimum
        // -2 and conversion mode 3. They also give connected channel 26, KP method 2, measurement
        // mode 2 and upper limit 21, which the load test checks.
        PutDoubleAt(b, c + 12, 1.5 + ch);
        PutDoubleAt(b, c + 20, -0.25 * ch);
        PutShortAt(b, c + 28, ch % 8 + 1);
        PutTextAt(b, c + 30, ch == 2 ? Padded("   ℃", 5) : Padded("unit", 5));
        PutShortAt(b, c + 36, 1000 + ch);
        PutShortAt(b, c + 38, -ch);
        PutShortAt(b, c + 40, ch % 9 + 1);
        PutShortAt(b, c + 42, 28 - ch);
        PutShortAt(b, c + 44, ch % 8);
        PutShortAt(b, c + 46, ch % 3);
        PutTextAt(b, c + 48, "\x09\x08\x07\x06");
        PutDoubleAt(b, c + 52, 10.5 * ch);
        PutDoubleAt(b, c + 60, -32767.0);
        for (int i = 0; i < 104; ++i) b[c + 68 + i] = static_cast<char>(ch + i);
    }
    // Tail layout: save interval, a reserved short, port, speed index and code come first. Then
    // come 4 monitor flags at +20, 4 × 10 monitor slots at +24, 4 × 3 extra monitor slots at +64
    // and 10 × 3 graph slots at +76.
    PutShortAt(b, kTail + 0, 4);
    PutShortAt(b, kTail + 2, 1);
    PutTextAt(b, kTail + 4, "COM3");
    PutShortAt(b, kTail + 10, 5);
    PutTextAt(b, kTail + 12, "P1");
    PutTextAt(b, kTail + 20, "\x01\x00\x01\x00");
    for (int i = 0; i < 40; ++i) b[kTail + 24 + i] = static_cast<char>(i % 29);
    for (int i = 0; i < 12; ++i) b[kTail + 64 + i] = static_cast<char>(27 - i);
    // The last graph slot byte is 255, so graphSlots[9][2] reads as 255.
    for (int i = 0; i < 30; ++i) b[kTail + 76 + i] = static_cast<char>(i == 29 ? 255 : i);
    // Five shorts start at +106; the one at +114 is the KP direction, set to 1 so that the load
    // can be seen resetting it.
    PutShortAt(b, kTail + 106, -1);
    PutShortAt(b, kTail + 108, 1);
    PutShortAt(b, kTail + 110, 1);
    PutShortAt(b, kTail + 112, 1);
    PutShortAt(b, kTail + 114, 1);
    for (int i = 0; i < 14; ++i) b[kTail + 116 + i] = static_cast<char>(0x40 + i);
    // The output folder field starts at +130, and the last 261 bytes of the tail, from +251, are
    // patterned.
    PutTextAt(b, kTail + 130, Utf8ToCp932("D:\\観測\\データ") + "   ");
    for (int i = 0; i < 261; ++i) b[kTail + 251 + i] = static_cast<char>(0xFF - i);
    return b;
}

class SettingsGoldenTest : public test::SettingsTest {};

TEST_F(SettingsGoldenTest, SiteListIsReadAndWrittenBackByteForByte) {
    std::string golden = GoldenSiteList();
    test::WriteBytes(File(kSiteListFileName), golden);
    ASSERT_EQ(LoadSiteList(), 0);
    EXPECT_EQ(siteList.version, 500);
    EXPECT_EQ(siteList.currentIndex, 0);
    EXPECT_EQ(CurrentSiteEntry(), "001.観測地点A           ");
    EXPECT_EQ(CurrentSiteCode(), "P1");
    EXPECT_EQ(SiteEntryText(99), "100.                    ");
    ASSERT_EQ(WriteSiteList(kSiteListFileName), 0);
    EXPECT_EQ(test::ReadBytes(File(kSiteListFileName)), golden);
}

TEST_F(SettingsGoldenTest, PointFileIsReadAndWrittenBackByteForByte) {
    test::WriteBytes(File(kSiteListFileName), GoldenSiteList());
    std::string golden = GoldenSite();
    test::WriteBytes(File("P1_site.dat"), golden);
    // Set to 1 beforehand so that the load's reset of the KP state to 0 is visible.
    KpState.kpDirection = 1;
    ASSERT_EQ(LoadSiteList(), 0);
    ASSERT_EQ(LoadSite(), 0);

    const SiteHeader& h = currentSite.header;
    EXPECT_EQ(TrimRight(FieldText(h.name.data(), 22)), Utf8ToCp932("観測地点A"));
    EXPECT_EQ(FieldText(h.oldCode.data(), 4), "OLD");
    EXPECT_EQ(TrimRight(FieldText(h.telephone.data(), 20)), "011-222-3333");
    EXPECT_EQ(h.lineType, 4);
    EXPECT_EQ(h.version, 500);
    const ChannelRecord& c = currentSite.channels[2];
    EXPECT_EQ(FieldText(c.name.data(), 12), "CH03    ");
    EXPECT_EQ(c.a, 3.5);
    EXPECT_EQ(c.b, -0.5);
    EXPECT_EQ(c.outputFormat, 3);
    EXPECT_EQ(FieldText(c.unit.data(), 6), Utf8ToCp932("   ℃"));
    EXPECT_EQ(c.maximum, 1002);
    EXPECT_EQ(c.minimum, -2);
    EXPECT_EQ(c.conversionMode, 3);
    EXPECT_EQ(c.connectedChannel, 26);
    EXPECT_EQ(c.kpMethod, 2);
    EXPECT_EQ(c.measurementMode, 2);
    EXPECT_EQ(c.upperLimit, 21.0);
    EXPECT_EQ(c.lowerLimit, -32767.0);
    EXPECT_EQ(currentSite.channels[27].connectedChannel, 1);
    const SiteTail& t = currentSite.tail;
    EXPECT_EQ(t.saveInterval, 4);
    EXPECT_EQ(FieldText(t.port.data(), 6), "COM3");
    EXPECT_EQ(t.speedIndex, 5);
    EXPECT_EQ(FieldText(t.code.data(), 8), "P1");
    // Monitor slot [3][9] is tail byte 24 + 39, which holds 39 % 29 = 10.
    EXPECT_EQ(t.monitorSlots[3][9], 39 % 29);
    EXPECT_EQ(t.graphSlots[9][2], 255);
    EXPECT_EQ(t.snow1cm, -1);
    EXPECT_EQ(t.oldTerminal, 1);
    EXPECT_EQ(t.reflectConnections, 1);
    EXPECT_EQ(t.extendedChannels, 1);
    EXPECT_EQ(t.kpDirection, 0);  // a loaded point always starts with the KP increasing
    EXPECT_EQ(KpState.kpDirection, 0);
    EXPECT_EQ(ChannelRoles.kpChannel, 0);

    ASSERT_EQ(SaveSite(kSiteListFileName), 0);
    std::string expected = golden;
    // The saved file differs from the golden one only in the KP direction short, now 0; every
    // pattern and reserved byte is written back.
    PutShortAt(expected, kTail + 114, 0);
    EXPECT_EQ(test::ReadBytes(File("P1_site.dat")), expected);
    EXPECT_EQ(test::ReadBytes(File(kSiteListFileName)), GoldenSiteList());
}

std::string GoldenSystemSettings() {
    // The file is 1032 bytes: shorts and a double from offset 0, four single-byte settings at
    // 30..33, and a patterned remainder that must survive the round trip.
    std::string b(1032, '\0');
    PutShortAt(b, 0, 2);
    PutShortAt(b, 2, 17);
    PutTextAt(b, 4, "\x0a\x0b\x0c\x0d");
    // reportThreshold is the double at offset 8. printerDpi is at 18, securityOff at 20 and
    // dialSetting at 24, with the GPS speed and port indexes at 26 and 28.
    PutDoubleAt(b, 8, 0.35);
    PutShortAt(b, 16, 1);
    PutShortAt(b, 18, 300);
    PutShortAt(b, 20, 1);
    PutShortAt(b, 22, -2);
    PutShortAt(b, 24, 7);
    PutShortAt(b, 26, 4);
    PutShortAt(b, 28, 8);
    PutTextAt(b, 30, "\x01\x01\x03\x02");
    // i * 7 cut to a char fills the remaining bytes with a pattern, so a save that did not keep
    // them would fail the byte comparison.
    for (int i = 34; i < 1032; ++i) b[i] = static_cast<char>(i * 7);
    return b;
}

TEST_F(SettingsGoldenTest, SystemSettingsAreReadAndWrittenBackByteForByte) {
    std::string golden = GoldenSystemSettings();
    test::WriteBytes(File(kSystemSettingsFileName), golden);
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.reportMode, 2);
    EXPECT_EQ(systemSettings.reportThreshold, 0.35);
    EXPECT_EQ(systemSettings.printerDpi, 300);
    EXPECT_EQ(systemSettings.securityOff, 1);
    EXPECT_EQ(systemSettings.dialSetting, 7);
    EXPECT_EQ(systemSettings.gpsSpeedIndex, 4);
    EXPECT_EQ(systemSettings.gpsPortIndex, 8);
    EXPECT_EQ(systemSettings.kpHeaderLp, 1);
    EXPECT_EQ(systemSettings.dvPositionOutput, 1);
    EXPECT_EQ(systemSettings.cameraResolution, 3);
    EXPECT_EQ(systemSettings.loggerPortIndex, 2);
    ASSERT_EQ(SaveSystemSettings(), 0);
    EXPECT_EQ(test::ReadBytes(File(kSystemSettingsFileName)), golden);
}

TEST_F(SettingsGoldenTest, SystemSettingsReadZeroResolutionAndDialAsDefaults) {
    std::string golden = GoldenSystemSettings();
    // A stored zero for the printer dpi or the dial setting is read as the default value, 600 or
    // 5.
    PutShortAt(golden, 18, 0);
    PutShortAt(golden, 24, 0);
    test::WriteBytes(File(kSystemSettingsFileName), golden);
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.printerDpi, 600);
    EXPECT_EQ(systemSettings.dialSetting, 5);
}

TEST_F(SettingsGoldenTest, MissingOrShortSystemSettingsGiveTheDefaults) {
    // A non-default value is set first so that the reset to 600 is seen when the file is missing.
    systemSettings.printerDpi = 150;
    EXPECT_EQ(LoadSystemSettings(), -1);
    EXPECT_EQ(systemSettings.printerDpi, 600);
    EXPECT_EQ(systemSettings.reportSetting, 16);
    EXPECT_EQ(systemSettings.reportThreshold, 0.2);
    EXPECT_EQ(systemSettings.securityOff, 0);
    // A file one byte short of 1032 is refused like a missing one, and the defaults are restored.
    test::WriteBytes(File(kSystemSettingsFileName), GoldenSystemSettings().substr(0, 1031));
    systemSettings.printerDpi = 150;
    EXPECT_EQ(LoadSystemSettings(), -1);
    EXPECT_EQ(systemSettings.printerDpi, 600);
}

}  // namespace
}  // namespace tav
