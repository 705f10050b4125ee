// The point list, the point selection and one point's settings: what their
// buttons do to the point list file, the point files and the current point.

#include <gtest/gtest.h>

#include <filesystem>

#include "config/field_limits.h"
#include "config/point_list.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/site_code.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_settings.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "state/access_lock.h"
#include "state/display_state.h"
#include "state/program_folder.h"
#include "state/review_state.h"
#include "tests/settings_test_support.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

// Turns the encoded record into a string so it compares directly with a file read by
// test::ReadBytes.
std::string SiteBytes(const SiteRecord& site) {
    auto image = EncodeSiteRecord(site);
    return std::string(image.begin(), image.end());
}

class PointDialogsTest : public test::SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // An empty list means no slot holds a point left over from an earlier test.
        ClearSiteList(siteList);
        // The program in a folder of its own, so that "..\data" stays inside
        // the test's folder.
        fs::create_directory(File("prog"));
        SetProgramFolder(File("prog"));
        // From here on, the point files and the list file land in prog, the folder Prog() names.
        EnterProgramFolder();
    }

    std::string Prog(const std::string& name) const { return File("prog/" + name); }

    // Saves a point in `slot` through the settings' OK, as the user would.
    void SavePoint(int slot, const char* name, const char* code) {
        // BeginSiteSettings reads the slot from the list's current index. An ASSERT in a void
        // helper returns only from the helper, so the calling test carries on.
        siteList.currentIndex = static_cast<int16_t>(slot);
        BeginSiteSettings();
        ASSERT_TRUE(AcceptSiteSettings({name, code, "..\\data"}));
    }

    // What a fresh start finds: the list's current point and its name.
    std::pair<int, std::string> NextStart() {
        // LoadSiteList overwrites the global list, so the list in memory is kept and put back;
        // only the state on disk is reported.
        SiteList kept = siteList;
        LoadSiteList();
        std::pair<int, std::string> found{siteList.currentIndex, CurrentSiteEntry()};
        siteList = kept;
        return found;
    }
};

TEST_F(PointDialogsTest, ABlankSlotShowsTheDefaultsAndRefusesOkWithoutACode) {
    BeginSiteSettings();
    const SiteSettingsFields shown = SiteSettingsOfRecord();
    // A blank slot shows an empty name and code with the default folder. OK then fails on the
    // empty code, and no list file is written.
    EXPECT_EQ(shown, (SiteSettingsFields{"", "", "..\\data"}));
    EXPECT_FALSE(AcceptSiteSettings(shown));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "観測地点コード（ファイル名）が重複または不当です。");
    EXPECT_FALSE(fs::exists(Prog(kSiteListFileName)));
}

TEST_F(PointDialogsTest, OkStoresTheCodeInUpperCaseAndWritesBothFiles) {
    fs::create_directory(File("data"));
    BeginSiteSettings();
    // "a 1" is stored as "A1", with the space dropped and the letter upper-cased. The entry text
    // is "001." plus the name padded to 20.
    ASSERT_TRUE(AcceptSiteSettings({"ABC", "a 1", "..\\data"}));
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_TRUE(ui_.questions.empty()) << "the folder exists: nothing to ask";
    EXPECT_EQ(SiteEntryText(0), "001.ABC" + std::string(17, ' '));

    // The point file is the default record with only the name and code changed; the code field is
    // zeroed first, so the bytes after "A1" are NUL.
    SiteRecord expected = DefaultSiteRecord();
    PadCopy(expected.header.name.data(), 20, "ABC");
    expected.tail.code.fill('\0');
    std::memcpy(expected.tail.code.data(), "A1", 2);
    EXPECT_EQ(test::ReadBytes(Prog("A1_site.dat")), SiteBytes(expected));
    const std::string list = test::ReadBytes(Prog(kSiteListFileName));
    // The list file is 4004 bytes, and slot 0's code sits at offset 3204 as 8 NUL-padded bytes.
    ASSERT_EQ(list.size(), 4004u);
    EXPECT_EQ(list.substr(3204, 8), std::string("A1\0\0\0\0\0\0", 8));

    // The same code in another slot is refused, however it is typed.
    for (const char* code : {"a1", "A1", "A 1"}) {
        SCOPED_TRACE(code);
        ui_.boxes.clear();
        siteList.currentIndex = 1;
        // Slot 1 starts from the defaults. Each spelling reduces to A1 and clashes with slot 0.
        SetSiteDefaults();
        EXPECT_FALSE(AcceptSiteSettings({"DEF", code, "..\\data"}));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, kInvalidSiteCodeText);
    }
}

// The fields the dialog has no control for pass through unchanged, however
// odd their stored values.
TEST_F(PointDialogsTest, FieldsWithoutAControlPassThroughByteForByte) {
    fs::create_directory(File("data"));
    SavePoint(0, "ABC", "A1");
    // None of these fields has a control in the dialog, and their odd values, such as a save
    // interval of 0 and negative counts, must survive OK unchanged.
    SiteRecord& r = currentSite;
    PadCopy(r.header.telephone.data(), 18, "03-1234-5678");
    r.header.lineType = 9;
    r.header.reserved[3] = 0x5A;
    r.tail.saveInterval = 0;
    PadCopy(r.tail.port.data(), 5, "COM9");
    r.tail.speedIndex = 12;
    r.tail.snow1cm = 5;
    r.tail.oldTerminal = 3;
    r.tail.reflectConnections = -2;
    r.tail.extendedChannels = 7;
    r.tail.monitorFlags[2] = 0xEE;
    r.tail.graphSlots[9][2] = 77;
    r.tail.reserved251[100] = 0x33;
    r.channels[20].reserved68[5] = 0x44;
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);

    BeginSiteSettings();
    // Taken after BeginSiteSettings, so it holds what the dialog loaded; only the name is expected
    // to change.
    SiteRecord expected = currentSite;
    PadCopy(expected.header.name.data(), 20, "ABD");
    ASSERT_TRUE(AcceptSiteSettings({"ABD", "A1", "..\\data"}));
    EXPECT_EQ(test::ReadBytes(Prog("A1_site.dat")), SiteBytes(expected));
    // lineType 9 must still be in the record that was compared, so the odd fields really were
    // checked.
    EXPECT_EQ(expected.header.lineType, 9);
}

// The folder is checked and created where the recordings go: relative to
// the program folder, '\' read as a separator.
TEST_F(PointDialogsTest, TheOutputFolderIsCheckedAndCreatedWhereRecordingsGo) {
    struct Case {
        const char* folder;
        bool answer;
        bool closes;
        const char* created;  // relative to the test folder; nullptr for none
        const char* error;
    };
    // Answering yes creates data beside prog, while answering no keeps the dialog open. A path
    // whose parent folders are missing reports the create error. An empty folder means the program
    // folder itself, which exists, so nothing is asked.
    const Case cases[] = {
        {"..\\data", true, true, "data", nullptr},
        {"..\\data", false, false, nullptr, nullptr},
        {"rec\\day", false, false, nullptr, nullptr},
        {"missing\\deeper\\day", true, false, nullptr, kFolderCreateErrorText},
        {"", true, true, "prog", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        fs::remove_all(File("data"));
        ui_.boxes.clear();
        ui_.questions.clear();
        ui_.answers = {c.answer};
        siteList.currentIndex = 0;
        BeginSiteSettings();
        EXPECT_EQ(AcceptSiteSettings({"ABC", "A1", c.folder}), c.closes);
        if (c.created != nullptr) {
            EXPECT_TRUE(fs::is_directory(File(c.created)));
        }
        // The backslashes must be read as separators, never as part of one folder's name.
        EXPECT_FALSE(fs::exists(Prog("..\\data"))) << "never a folder named ..\\data";
        if (std::string(c.folder) != "") {
            ASSERT_EQ(ui_.questions.size(), 1u);
            EXPECT_EQ(ui_.questions[0], "ファイル出力先が存在しません。作成しますか ？？  ");
        }
        if (c.error != nullptr) {
            ASSERT_EQ(ui_.boxes.size(), 1u);
            EXPECT_EQ(ui_.boxes[0].text, c.error);
        } else {
            EXPECT_TRUE(ui_.boxes.empty());
        }
        // The point file is written only when OK closes the dialog; it is removed so the next case
        // starts clean.
        EXPECT_EQ(fs::exists(Prog("A1_site.dat")), c.closes);
        fs::remove(Prog("A1_site.dat"));
    }
    // Answering no for "rec\day" creates nothing, not even its parent.
    EXPECT_FALSE(fs::exists(Prog("rec")));
}

TEST_F(PointDialogsTest, AFailedSaveIsReportedAndTheDialogStaysOpen) {
    fs::create_directory(File("data"));
    // A directory in place of the point file makes its write fail.
    fs::create_directory(Prog("A1_site.dat"));  // the point file cannot be written
    BeginSiteSettings();
    EXPECT_FALSE(AcceptSiteSettings({"ABC", "A1", "..\\data"}));
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "観測情報を保存できません。");
}

// "詳細設定" makes the chosen slot current while its settings are edited;
// whatever happens there, the list file names the current point when the
// point list closes, so the next start loads the same point.
TEST_F(PointDialogsTest, TheListFileNamesTheCurrentPointAfterTheListCloses) {
    fs::create_directory(File("data"));
    SavePoint(1, "DEF", "B2");
    SavePoint(0, "ABC", "A1");
    ASSERT_EQ(NextStart().first, 0);

    struct Case {
        const char* what;
        bool settingsOk;
        bool deleteInstead;
        bool listOk;
    };
    // Settings OK or a delete, followed by list Cancel or list OK, must each leave slot 0 as the
    // current point, both on disk and in memory.
    for (const Case c : {Case{"settings OK, list Cancel", true, false, false},
                         Case{"settings OK, list OK on the current point", true, false, true},
                         Case{"point deleted, list Cancel", false, true, false},
                         Case{"point deleted, list OK on the current point", false, true, true}}) {
        SCOPED_TRACE(c.what);
        // The delete rounds remove B2, so it is saved again. SavePoint makes slot 1 current, so
        // the index is reset and the list rewritten; every round then starts from the same files.
        if (!fs::exists(Prog("B2_site.dat"))) SavePoint(1, "DEF", "B2");
        siteList.currentIndex = 0;
        WriteSiteList(kSiteListFileName);
        if (c.deleteInstead) {
            ui_.answers = {true};
            EXPECT_TRUE(DeletePoint(1));
            EXPECT_FALSE(fs::exists(Prog("B2_site.dat")));
            EXPECT_EQ(SiteEntryText(1), "002." + std::string(20, ' '));
        } else {
            // The lambda runs while slot 1 is current; the returned entry carries the new name,
            // and the index is back at 0 afterwards.
            const std::string entry = EditPointSettings(1, [] {
                BeginSiteSettings();
                EXPECT_EQ(SiteSettingsOfRecord().code, "B2");
                EXPECT_TRUE(AcceptSiteSettings({"DEF2", "B2", "..\\data"}));
            });
            EXPECT_EQ(entry, "002.DEF2" + std::string(16, ' '));
        }
        EXPECT_EQ(siteList.currentIndex, 0);
        // The current entry is passed whether the list closes with OK or Cancel.
        ClosePointList(c.listOk, CurrentSiteEntry());
        EXPECT_EQ(NextStart().first, 0);
        // Memory holds ABC again, not the DEF2 loaded while slot 1 was being edited.
        EXPECT_EQ(SiteSettingsOfRecord().name, "ABC") << "memory holds the current point";
    }
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(PointDialogsTest, DeleteAsksFirstAndReportsAFailure) {
    fs::create_directory(File("data"));
    SavePoint(1, "DEF", "B2");
    siteList.currentIndex = 0;
    // Answering no deletes nothing; the question is asked exactly once.
    ui_.answers = {false};
    EXPECT_FALSE(DeletePoint(1));
    EXPECT_EQ(ui_.questions, std::vector<std::string>{"  削除してもよろしいですか ？？  "});
    EXPECT_TRUE(fs::exists(Prog("B2_site.dat")));

    // The list file cannot be replaced: the delete is reported.
    fs::remove(Prog(kSiteListFileName));
    // A directory in place of the list file makes replacing it fail; the current slot stays 0.
    fs::create_directory(Prog(kSiteListFileName));
    ui_.answers = {true};
    EXPECT_FALSE(DeletePoint(1));
    ASSERT_FALSE(ui_.boxes.empty());
    EXPECT_EQ(ui_.boxes[0].text, "観測情報を削除できません。");
    EXPECT_EQ(siteList.currentIndex, 0);
}

TEST_F(PointDialogsTest, ThePasswordCheckAppliesOnlyWhenLockedAndTheFlagIsSet) {
    struct Case {
        int unlocked;
        int flag;
        bool refused;
    };
    // A refusal comes only when the lock is on (unlocked 0) and lock flag 17 is set, and it shows
    // one exclamation box.
    for (const Case c : {Case{0, 1, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        ui_.boxes.clear();
        AccessLock.unlocked = c.unlocked;
        AccessLock.lockFlags[17] = c.flag;
        EXPECT_EQ(PointPasswordRefused(), c.refused);
        EXPECT_EQ(ui_.boxes.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(ui_.boxes[0].text, "パスワードを入力してください。");
            EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::Exclamation);
        }
    }
}

TEST_F(PointDialogsTest, CopyTakesTheChosenPointsRecordAndKeepsTheSlot) {
    fs::create_directory(File("data"));
    SavePoint(1, "DEF", "B2");
    SavePoint(0, "ABC", "A1");
    // This edit is never saved. Copying loads the chosen point's stored record, so channel 0's a
    // is back to the stored 1.0, while the slot index stays 0.
    currentSite.channels[0].a = 9.5;  // an edit not saved

    EXPECT_TRUE(CopySiteSettings(SiteEntryText(1)));
    EXPECT_EQ(siteList.currentIndex, 0);
    EXPECT_EQ(SiteSettingsOfRecord(), (SiteSettingsFields{"DEF", "B2", "..\\data"}));
    EXPECT_EQ(currentSite.channels[0].a, 1.0);

    // The point's own entry reloads what is stored, discarding the edits.
    currentSite.channels[0].a = 9.5;
    EXPECT_TRUE(CopySiteSettings(CurrentSiteEntry()));
    EXPECT_EQ(SiteSettingsOfRecord().name, "ABC");
    EXPECT_EQ(currentSite.channels[0].a, 1.0);

    // An empty entry and an entry for slot 101 are both refused.
    EXPECT_FALSE(CopySiteSettings(""));
    EXPECT_FALSE(CopySiteSettings("101.x"));
}

TEST_F(PointDialogsTest, EntryTextsAndChannelLines) {
    // An entry starts with a 1-based three-digit number from 001 to 100 and a '.', and the slot is
    // that number minus one. "000." and "101." are out of range, "a01." is not a number and "00"
    // is too short.
    EXPECT_EQ(SiteSlotOfEntry("001.ABC"), 0);
    EXPECT_EQ(SiteSlotOfEntry("100."), 99);
    for (const char* bad : {"", "00", "000.", "101.", "a01."}) EXPECT_EQ(SiteSlotOfEntry(bad), -1);
    EXPECT_EQ(SiteEntryTexts().size(), 100u);

    SetSiteDefaults();
    // "ch" and a two-digit 1-based number, two spaces, then the name padded to 8 bytes; "風向" takes
    // 4 of them, and channel 28 has a blank name.
    EXPECT_EQ(ChannelLineText(0), "ch01  風向    ");
    EXPECT_EQ(ChannelLineText(27), "ch28          ");
}

TEST_F(PointDialogsTest, FieldLimitsCountShiftJisBytes) {
    struct Case {
        const char* text;
        std::size_t limit;
        bool fits;
    };
    // Full-width characters count as two bytes and half-width katakana as one, so ten kanji fill
    // 20 exactly. The emoji and U+00C5 cases do not fit even with a limit of 20.
    for (const Case c :
         {Case{"観測地点名テスト十字", 20, true}, Case{"観測地点名テスト十字a", 20, false},
          Case{"ｶﾝｿｸﾁﾃﾝ", 6, false}, Case{"ｶﾝｿｸﾁ", 6, true}, Case{"気温ｾﾝｻ", 8, true},
          Case{"気温センサ", 8, false}, Case{"Kw/㎡", 5, true}, Case{"a?b", 5, true},
          Case{"Ωα", 5, true}, Case{"ab😀", 20, false}, Case{"温度\u00c5", 20, false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FitsField(c.text, c.limit), c.fits);
    }
}

// The settings menu's entry and the point selection, through the commands.
TEST_F(PointDialogsTest, TheCommandsSelectThePointOrReloadIt) {
    fs::create_directory(File("data"));
    SavePoint(1, "DEF", "B2");
    SavePoint(0, "ABC", "A1");
    // Set so the test can see that choosing a point clears the data file selection.
    ReviewState.selectedDataFile = "x.DAT";

    // The faked dialog returns slot 1's entry. The command makes slot 1 current, loads it, writes
    // the list file, clears the data file, marks the file bar dirty and sets pageMarker to -1.
    ui_.pointAnswers = {SiteEntryText(1)};
    ASSERT_TRUE(RunCommand(kCmdObservationInfo));
    EXPECT_EQ(ui_.pointDialogs, std::vector<std::string>{"list"});
    EXPECT_EQ(siteList.currentIndex, 1);
    EXPECT_EQ(SiteSettingsOfRecord().name, "DEF");
    EXPECT_EQ(NextStart().first, 1);
    EXPECT_TRUE(ReviewState.selectedDataFile.empty());
    EXPECT_EQ(DisplayState.fileBarDirty, 1);
    EXPECT_EQ(DisplayState.pageMarker, -1);

    // Cancel: edits made inside are dropped by reloading the point.
    DisplayState.fileBarDirty = 0;
    // On Cancel, the edit made inside the dialog is dropped by reloading the point; the index and
    // the file bar flag stay as they were.
    ui_.insidePointDialog = [] { currentSite.channels[0].a = 7.0; };
    ui_.pointAnswers = {std::nullopt};
    ASSERT_TRUE(RunCommand(kCmdSelectPoint));
    EXPECT_EQ(ui_.pointDialogs.back(), "selection");
    EXPECT_EQ(currentSite.channels[0].a, 1.0);
    EXPECT_EQ(siteList.currentIndex, 1);
    EXPECT_EQ(DisplayState.fileBarDirty, 0);
}

}  // namespace
}  // namespace tav
