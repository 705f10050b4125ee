// The point list and the point files: defaults, saving, selecting, deleting
// and the refusal of codes that cannot name a file.

#include <gtest/gtest.h>

#include <filesystem>

#include "base/error_log.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/site_code.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "state/channel_roles.h"
#include "state/link_state.h"
#include "state/missing_value.h"
#include "state/program_folder.h"
#include "state/review_state.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Encodes a record into its file image so that whole records can be compared byte for byte.
std::string SiteBytes(const SiteRecord& site) {
    auto image = EncodeSiteRecord(site);
    return std::string(image.begin(), image.end());
}

class SettingsSiteTest : public test::SettingsTest {
  protected:
    // Makes slot `index` current and saves a point with this name and code.
    int SavePoint(int index, const char* name, const char* code) {
        siteList.currentIndex = static_cast<int16_t>(index);
        SetSiteDefaults();
        PadCopy(currentSite.header.name.data(), 20, Utf8ToCp932(name));
        // StoredSiteCode keeps the first six bytes, drops the spaces and uppercases the rest. At
        // most 7 bytes are copied over the zeroed 8-byte field, so the code stays NUL-terminated.
        std::string stored = StoredSiteCode(code);
        currentSite.tail.code.fill('\0');
        stored.copy(currentSite.tail.code.data(), 7);
        return SaveSite(kSiteListFileName);
    }

    // Puts a code into slot `index` of the list as a crafted file could.
    void SetSlotCode(int index, std::string_view cp932) {
        // The slot is zeroed first so a shorter code leaves no bytes of the old one; up to 8 bytes
        // are copied with no validation, as a list read from disk could hold.
        siteList.codes[index].fill('\0');
        cp932.copy(siteList.codes[index].data(), 8);
    }

    bool Exists(const std::string& name) { return fs::exists(File(name)); }
};

TEST_F(SettingsSiteTest, DefaultsHoldTheStandardChannelTable) {
    // Roles are set beforehand to show that SetSiteDefaults also resets ChannelRoles: no wind
    // direction, and the KP channel back to 0.
    ChannelRoles.windDir = 5;
    ChannelRoles.kpChannel = 3;
    SetSiteDefaults();
    const SiteRecord& s = currentSite;
    // A blank text field is spaces up to the field width followed by a NUL: 20 spaces for the name
    // and 18 for the telephone.
    EXPECT_EQ(std::string(s.header.name.data(), 21), std::string(20, ' ') + '\0');
    EXPECT_EQ(std::string(s.header.telephone.data(), 19), std::string(18, ' ') + '\0');
    EXPECT_EQ(s.header.lineType, 3);
    EXPECT_EQ(s.header.version, 500);

    const ChannelRecord& wind = s.channels[0];
    EXPECT_EQ(std::string(wind.name.data(), 9), test::Padded("風向", 8) + '\0');
    EXPECT_EQ(wind.outputFormat, 7);
    EXPECT_EQ(std::string(wind.unit.data(), 6), std::string(5, ' ') + '\0');
    EXPECT_EQ(wind.maximum, 360);
    EXPECT_EQ(wind.kpMethod, 5);
    EXPECT_EQ(wind.measurementMode, 1);
    EXPECT_EQ(wind.conversionMode, 1);
    EXPECT_EQ(FieldText(s.channels[2].unit.data(), 6), Utf8ToCp932("   ℃"));
    EXPECT_EQ(s.channels[2].minimum, -50);
    EXPECT_EQ(FieldText(s.channels[4].unit.data(), 6), Utf8ToCp932("   ㎜"));
    EXPECT_EQ(s.channels[4].measurementMode, 2);
    EXPECT_EQ(FieldText(s.channels[7].unit.data(), 6), Utf8ToCp932("Kw/㎡"));
    EXPECT_EQ(s.channels[7].outputFormat, 3);
    EXPECT_EQ(s.channels[8].a, 0.026);
    EXPECT_EQ(s.channels[8].b, 800.0);
    EXPECT_EQ(s.channels[8].minimum, 800);
    EXPECT_EQ(FieldText(s.channels[9].name.data(), 12), test::Padded("瞬風向", 8));
    EXPECT_EQ(s.channels[11].kpMethod, 6);

    // Index 12 stands for an unused channel: blank name, format 1 and a range of ±20000.
    const ChannelRecord& unused = s.channels[12];
    EXPECT_EQ(FieldText(unused.name.data(), 12), std::string(8, ' '));
    EXPECT_EQ(unused.outputFormat, 1);
    EXPECT_EQ(unused.maximum, 20000);
    EXPECT_EQ(unused.minimum, -20000);
    EXPECT_EQ(unused.conversionMode, 3);
    EXPECT_EQ(unused.kpMethod, 1);
    // Each channel defaults to being connected to its own 1-based number, and both of its limits
    // default to -32767.
    for (int ch = 0; ch < 28; ++ch) {
        EXPECT_EQ(s.channels[ch].connectedChannel, ch + 1);
        EXPECT_EQ(s.channels[ch].upperLimit, -32767.0);
        EXPECT_EQ(s.channels[ch].lowerLimit, -32767.0);
    }

    const SiteTail& t = s.tail;
    EXPECT_EQ(t.saveInterval, 15);
    EXPECT_EQ(t.reservedShort, 1);
    EXPECT_EQ(FieldText(t.port.data(), 6), "COM1");
    EXPECT_EQ(t.speedIndex, 2);
    EXPECT_EQ(FieldText(t.code.data(), 8), "");
    EXPECT_EQ(t.monitorFlags, (std::array<uint8_t, 4>{0, 0, 0, 1}));
    // Monitor page 0 shows channel 0, then three empty (255) panels, then channels 1..6; the
    // remaining channels follow ten per page, up to 27 on page 3.
    EXPECT_EQ(t.monitorSlots[0], (std::array<uint8_t, 10>{0, 255, 255, 255, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.monitorSlots[1], (std::array<uint8_t, 10>{7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(t.monitorSlots[2][9], 26);
    EXPECT_EQ(t.monitorSlots[3],
              (std::array<uint8_t, 10>{27, 255, 255, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ(t.monitorExtra[3], (std::array<uint8_t, 3>{2, 3, 4}));
    // Graph pages 0..8 each show three consecutive channels, covering 0..26, and page 9 holds only
    // channel 27.
    EXPECT_EQ(t.graphSlots[0], (std::array<uint8_t, 3>{0, 1, 2}));
    EXPECT_EQ(t.graphSlots[8], (std::array<uint8_t, 3>{24, 25, 26}));
    EXPECT_EQ(t.graphSlots[9], (std::array<uint8_t, 3>{27, 255, 255}));
    // 7 characters of path plus 19 spaces fill 26 bytes, followed by a NUL.
    EXPECT_EQ(std::string(t.outputFolder.data(), 27), "..\\data" + std::string(19, ' ') + '\0');

    EXPECT_EQ(ChannelRoles.windDir, kMissingIndex);
    EXPECT_EQ(ChannelRoles.kpChannel, 0);
}

TEST_F(SettingsSiteTest, FreshInstallationListsBlankPointsAndKeepsTheDefaults) {
    siteList.currentIndex = 0;
    // With no list file the load returns -1; every slot shows its number and 20 blanks, and every
    // code is six spaces.
    EXPECT_EQ(LoadSiteList(), -1);
    EXPECT_EQ(SiteEntryText(0), "001.                    ");
    EXPECT_EQ(SiteEntryText(99), "100.                    ");
    EXPECT_EQ(FieldText(siteList.codes[42].data(), 8), "      ");
    SetSiteDefaults();
    std::string defaults = SiteBytes(currentSite);
    // A blank code loads nothing and leaves the record byte-identical to the defaults.
    EXPECT_EQ(LoadSite(), -1);
    EXPECT_EQ(SiteBytes(currentSite), defaults);
    EXPECT_FALSE(Exists(kErrorLogName));  // a blank code fails quietly
}

TEST_F(SettingsSiteTest, SavedCodeIsStoredInUpperCaseAndRefusedForOtherSlots) {
    LoadSiteList();
    ASSERT_EQ(ValidateSiteCode("a1"), 0);
    ASSERT_EQ(SavePoint(0, "ABC", "a1"), 0);
    EXPECT_EQ(SiteEntryText(0), "001.ABC" + std::string(17, ' '));
    EXPECT_EQ(std::string(siteList.codes[0].data(), 3), std::string("A1\0", 3));
    // The point file is 5406 bytes and the list file 4004 bytes.
    EXPECT_EQ(test::ReadBytes(File("A1_site.dat")).size(), 5406u);
    EXPECT_EQ(test::ReadBytes(File(kSiteListFileName)).size(), 4004u);

    siteList.currentIndex = 1;
    // With slot 1 current, every spelling that stores as A1 is a duplicate: " a1   x" keeps its
    // first six bytes " a1   ", which become A1 once the spaces are dropped.
    for (const char* code : {"a1", "A1", "A 1", " a1   x"}) {
        EXPECT_EQ(ValidateSiteCode(code), -1) << code;
    }
    EXPECT_EQ(ValidateSiteCode("b1"), 0);
    EXPECT_EQ(ValidateSiteCode("a1 x"), 0);  // "A1X"
    siteList.currentIndex = 0;
    EXPECT_EQ(ValidateSiteCode("A1"), 0);  // the point's own slot is skipped
    // A code of spaces only stores as empty and is refused.
    EXPECT_EQ(ValidateSiteCode("    "), -1);
}

TEST_F(SettingsSiteTest, StoredCodeTakesSixBytesWithoutSpacesInUpperCase) {
    EXPECT_EQ(StoredSiteCode("ab cdefg"), "ABCDE");
    // The 8 bytes of CP932 are cut to six, which is three double-byte characters.
    EXPECT_EQ(StoredSiteCode("観測地点"), Utf8ToCp932("観測地"));
    // The half-width katakana is a single byte and is kept; only the ASCII letter is uppercased.
    EXPECT_EQ(StoredSiteCode("ｱa"), Utf8ToCp932("ｱA"));
    // The second byte of "ヂ" (0x83 0x61) is the code of 'a' and stays as it is.
    EXPECT_EQ(StoredSiteCode("ヂa"),
              "\x83\x61"
              "A");
}

TEST_F(SettingsSiteTest, CodesThatCannotNameAFileAreRefused) {
    LoadSiteList();
    siteList.currentIndex = 3;
    // Path separators, drive colons, wildcards, quotes, angle brackets, pipes, tabs and 0x7f all
    // make a code invalid.
    for (const char* code :
         {"../x", "..", "a/b", "a\\b", "a:b", "a*", "a?", "a\"b", "<a", "a>", "a|b", "a\tb",
          "\x7f"
          "a"}) {
        EXPECT_EQ(ValidateSiteCode(code), -1) << code;
    }
    // The second byte of "ソ" and "表" is 0x5C, the code of '\': still one character.
    EXPECT_EQ(ValidateSiteCode("ソ1"), 0);
    EXPECT_EQ(ValidateSiteCode("表"), 0);
    // 0x5C after a single-byte character is a real backslash and is refused; a lead byte with no
    // second byte is refused as well.
    EXPECT_FALSE(
        IsSafeSiteCode("A\x5C"
                       "B"));
    EXPECT_FALSE(IsSafeSiteCode("A\x81"));  // a lone lead byte
}

TEST_F(SettingsSiteTest, DoubleByteCodeNamesItsFileInUtf8) {
    LoadSiteList();
    ASSERT_EQ(SavePoint(2, "ソフト", "ソ1"), 0);
    EXPECT_TRUE(Exists("ソ1_site.dat"));
    // The record is cleared so that the name checked below can only come from the file.
    currentSite = SiteRecord{};
    ASSERT_EQ(LoadSite(), 0);
    EXPECT_EQ(TrimRight(FieldText(currentSite.header.name.data(), 20)), Utf8ToCp932("ソフト"));
}

TEST_F(SettingsSiteTest, UnsafeCodeFromACraftedListTouchesNoFile) {
    // The program folder is a subfolder; "../x" would reach the folder above it.
    fs::create_directory(File("prog"));
    // Test files sit one level above the program folder, so x_site.dat is the file that ../x would
    // name.
    SetProgramFolder(File("prog"));
    SetSiteDefaults();
    std::string outside = SiteBytes(currentSite);
    test::WriteBytes(File("x_site.dat"), outside);
    LoadSiteList();
    SetSlotCode(0, "../x");
    currentSite.header.lineType = 2;
    // The code is refused before any file is read, so the record keeps line type 2.
    EXPECT_EQ(LoadSite(), -1);
    EXPECT_EQ(currentSite.header.lineType, 2);
    EXPECT_EQ(DeleteSite(kSiteListFileName), -1);
    EXPECT_TRUE(Exists("x_site.dat"));
    // Neither the load nor the delete wrote a list into the program folder.
    EXPECT_FALSE(fs::exists(File("prog/telsit.dat")));
    // The slot still holds the raw code; refusing the code does not clear it.
    EXPECT_EQ(CurrentSiteCode(), "../x");

    SetSlotCode(0, "P1");
    // Now the list slot is acceptable but the record's own code is not, and SaveSite checks the
    // record's code as well.
    std::string("../x").copy(currentSite.tail.code.data(), 4);
    EXPECT_EQ(SaveSite(kSiteListFileName), -1);
    EXPECT_EQ(test::ReadBytes(File("x_site.dat")), outside);
    EXPECT_FALSE(fs::exists(File("prog/telsit.dat")));
    // The slot is not updated to the refused code.
    EXPECT_EQ(CurrentSiteCode(), "P1");
}

TEST_F(SettingsSiteTest, OlderListIsUpgradedOnSave) {
    // The older layout has a 2-byte header, 100 entries of 32 bytes from offset 2 and 100
    // three-byte codes from offset 3202, 3502 bytes in all.
    std::string old(3502, '\0');
    test::PutShortAt(old, 0, 1);
    for (int i = 0; i < 100; ++i) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%03d.%-20s", i + 1, i == 1 ? "OLDPOINT" : "");
        test::PutTextAt(old, 2 + i * 32, entry);
        test::PutTextAt(old, 3202 + i * 3,
                        i == 1 ? std::string("AB\0", 3) : std::string("  \0", 3));
    }
    test::WriteBytes(File(kSiteListFileName), old);
    ASSERT_EQ(LoadSiteList(), 0);
    EXPECT_EQ(siteList.version, 500);
    // Loading raises the version in memory to 500 and selects slot 1, which holds OLDPOINT.
    EXPECT_EQ(siteList.currentIndex, 1);
    EXPECT_EQ(CurrentSiteEntry(), "002.OLDPOINT" + std::string(12, ' '));
    EXPECT_EQ(CurrentSiteCode(), "AB");

    SetSiteDefaults();
    PadCopy(currentSite.header.name.data(), 20, "OLDPOINT");
    std::string("AB").copy(currentSite.tail.code.data(), 2);
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);
    std::string written = test::ReadBytes(File(kSiteListFileName));
    ASSERT_EQ(written.size(), 4004u);
    // The upgraded header holds 500 as F4 01 and index 1 as 01 00, both little-endian.
    EXPECT_EQ(written.substr(0, 4), std::string("\xF4\x01\x01\x00", 4));
    // Slot 1's entry is now at 4 + 32 and its code at 3204 + 8.
    EXPECT_EQ(written.substr(4 + 32, 25), "002.OLDPOINT" + std::string(12, ' ') + '\0');
    EXPECT_EQ(written.substr(3204 + 8, 3), std::string("AB\0", 3));
    EXPECT_TRUE(Exists("AB_site.dat"));
}

TEST_F(SettingsSiteTest, CurrentIndexOutsideTheListBecomesZero) {
    std::string list(4004, '\0');
    test::PutShortAt(list, 0, 500);
    test::PutShortAt(list, 2, 100);
    test::WriteBytes(File(kSiteListFileName), list);
    ASSERT_EQ(LoadSiteList(), 0);
    // An index of 100 is outside 0..99 and becomes 0.
    EXPECT_EQ(siteList.currentIndex, 0);
}

TEST_F(SettingsSiteTest, ShortListFileIsNotTakenOver) {
    std::string list(4000, ' ');
    test::PutShortAt(list, 0, 500);
    test::PutShortAt(list, 2, 7);
    test::WriteBytes(File(kSiteListFileName), list);
    siteList.currentIndex = 3;
    // 4000 bytes is short of 4004, so the load returns -1 and keeps the in-memory current index of
    // 3.
    EXPECT_EQ(LoadSiteList(), -1);
    EXPECT_EQ(siteList.currentIndex, 3);
    EXPECT_EQ(SiteEntryText(7), "008.                    ");
}

TEST_F(SettingsSiteTest, OlderPointFilesAreRefusedWithDefaults) {
    LoadSiteList();
    ASSERT_EQ(SavePoint(0, "P", "P1"), 0);
    std::string bytes = test::ReadBytes(File("P1_site.dat"));
    // Byte 76 holds the point file's version, and 400 is refused.
    test::PutShortAt(bytes, 76, 400);
    test::WriteBytes(File("P1_site.dat"), bytes);
    currentSite.header.lineType = 1;
    EXPECT_EQ(LoadSite(), -1);
    // The refused file resets the record to the defaults, dropping line type 1, and the error log
    // receives the message in CP932.
    EXPECT_EQ(SiteBytes(currentSite), SiteBytes(DefaultSiteRecord()));
    EXPECT_NE(test::ReadBytes(File(kErrorLogName)).find(Utf8ToCp932("旧形式")), std::string::npos);
}

TEST_F(SettingsSiteTest, PointFileLengths) {
    LoadSiteList();
    siteList.currentIndex = 0;
    SetSiteDefaults();
    currentSite.header.lineType = 4;
    currentSite.tail.saveInterval = 3;
    std::string("P1").copy(currentSite.tail.code.data(), 2);
    currentSite.tail.outputFolder.fill('\0');
    std::string("/srv/x").copy(currentSite.tail.outputFolder.data(), 6);
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);
    std::string full = test::ReadBytes(File("P1_site.dat"));
    constexpr std::size_t kTail = 78 + 28 * 172;

    struct Case {
        std::size_t length;
        int result;
        int lineType;
        int saveInterval;
        const char* folder;
    };
    // Up to kTail bytes the load fails and the record returns to the defaults: line type 3 and
    // interval 15. At kTail + 2 the header, channels and first tail field are read, but not the
    // folder, which lies past the file's end. Bytes past 5406 are ignored.
    for (const Case& c : {Case{0, -1, 3, 15, "..\\data"}, Case{77, -1, 3, 15, "..\\data"},
                          Case{kTail, -1, 3, 15, "..\\data"}, Case{kTail + 2, 0, 4, 3, "..\\data"},
                          Case{5406, 0, 4, 3, "/srv/x"}, Case{6000, 0, 4, 3, "/srv/x"}}) {
        std::string bytes = full;
        // Lengthening pads with 'z', so the 6000-byte case carries extra bytes after the record.
        bytes.resize(c.length, 'z');
        test::WriteBytes(File("P1_site.dat"), bytes);
        currentSite.header.lineType = 2;
        EXPECT_EQ(LoadSite(), c.result) << c.length;
        EXPECT_EQ(currentSite.header.lineType, c.lineType) << c.length;
        EXPECT_EQ(currentSite.tail.saveInterval, c.saveInterval) << c.length;
        EXPECT_EQ(TrimRight(FieldText(currentSite.tail.outputFolder.data(), 121)), c.folder)
            << c.length;
    }
    // A missing file behaves differently from a short one: the record is not reset.
    fs::remove(File("P1_site.dat"));
    currentSite.header.lineType = 2;
    EXPECT_EQ(LoadSite(), -1);  // no file: the record stays as it is
    EXPECT_EQ(currentSite.header.lineType, 2);
}

TEST_F(SettingsSiteTest, FailedWritesLeaveTheOldFiles) {
    LoadSiteList();
    ASSERT_EQ(SavePoint(0, "FIRST", "A1"), 0);
    std::string site = test::ReadBytes(File("A1_site.dat"));

    // The point file cannot be replaced: it keeps the first save.
    fs::create_directories(File("A1_site.dat.tmp~/x"));
    PadCopy(currentSite.header.name.data(), 20, "SECOND");
    // A non-empty directory under the temporary file's name makes the save fail and leaves the
    // existing point file alone.
    EXPECT_EQ(SaveSite(kSiteListFileName), -1);
    EXPECT_EQ(test::ReadBytes(File("A1_site.dat")), site);
    std::string list = test::ReadBytes(File(kSiteListFileName));

    // The list cannot be replaced: neither file changes.
    fs::create_directories(File("telsit.dat.tmp~/x"));
    PadCopy(currentSite.header.name.data(), 20, "THIRD");
    EXPECT_EQ(SaveSite(kSiteListFileName), -1);
    EXPECT_EQ(test::ReadBytes(File("A1_site.dat")), site);
    EXPECT_EQ(test::ReadBytes(File(kSiteListFileName)), list);
}

TEST_F(SettingsSiteTest, SelectSiteLoadsThePointAndDropsTheReviewedFile) {
    LoadSiteList();
    ASSERT_EQ(SavePoint(2, "THIRD", "C3"), 0);
    currentSite.header.lineType = 4;
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);
    siteList.currentIndex = 0;
    SetSiteDefaults();
    // Review state is set beforehand so that SelectSite's clearing of it is visible.
    ReviewState.selectedDataFile = "/data/10010112.DAT";
    ReviewState.recordCount = 50;

    // The leading number 003 selects index 2; the new index is written to the list at offset 2,
    // and the point file is loaded.
    SelectSite("003.THIRD");
    EXPECT_EQ(siteList.currentIndex, 2);
    EXPECT_EQ(currentSite.header.lineType, 4);
    EXPECT_EQ(ReviewState.selectedDataFile, "");
    EXPECT_EQ(ReviewState.recordCount, 0);
    EXPECT_EQ(test::ReadBytes(File(kSiteListFileName)).substr(2, 2), std::string("\x02\x00", 2));

    SelectSite("005.");  // no point file: defaults
    EXPECT_EQ(siteList.currentIndex, 4);
    EXPECT_EQ(currentSite.header.lineType, 3);

    // An entry without a three-digit number and a period, or with a number outside 1..100, changes
    // nothing.
    for (const char* entry : {"", "12", "abc.", "000.", "101.", "-01."}) {
        SelectSite(entry);
        EXPECT_EQ(siteList.currentIndex, 4) << entry;
    }
}

TEST_F(SettingsSiteTest, DeleteSiteRemovesTheFileAndClearsTheSlot) {
    LoadSiteList();
    ASSERT_EQ(SavePoint(0, "ABC", "A1"), 0);
    ASSERT_EQ(SavePoint(1, "DEF", "B2"), 0);
    siteList.currentIndex = 0;
    ASSERT_EQ(LoadSite(), 0);
    ASSERT_EQ(DeleteSite(kSiteListFileName), 0);
    EXPECT_FALSE(Exists("A1_site.dat"));
    EXPECT_TRUE(Exists("B2_site.dat"));
    EXPECT_EQ(SiteEntryText(0), "001.                    ");
    // The deleted slot's code is back to six spaces, its entry is blank and the record is the
    // defaults; the reload below shows that the list file was rewritten.
    EXPECT_EQ(CurrentSiteCode(), "      ");
    EXPECT_EQ(SiteBytes(currentSite), SiteBytes(DefaultSiteRecord()));
    ASSERT_EQ(LoadSiteList(), 0);
    EXPECT_EQ(SiteEntryText(0), "001.                    ");
    EXPECT_EQ(SiteEntryText(1), "002.DEF                 ");
    EXPECT_EQ(ValidateSiteCode("A1"), 0);  // the code is free again
}

TEST_F(SettingsSiteTest, ThePointsLineTypeIsTheLinksConnectionType) {
    currentSite.header.lineType = 4;
    PadCopy(currentSite.tail.code.data(), 7, "VAN");
    ASSERT_EQ(SaveSite("telsit.dat"), 0);
    SetSiteDefaults();
    // SetSiteDefaults sets the link's connection type to the default line type 3, and loading the
    // point sets it to the stored 4.
    EXPECT_EQ(LinkState.connectionType, 3);
    ASSERT_EQ(LoadSite(), 0);
    EXPECT_EQ(LinkState.connectionType, 4);
}

}  // namespace
}  // namespace tav
