// The point dialogs on real widgets: the point list, the point selection,
// one point's settings and the channel detail, opened on stored values, with
// each button's path, the messages, the byte limits of the fields with
// Japanese text and the files written; and the whole way from the frame's
// settings menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include "base/text_codec.h"
#include "config/channel_detail.h"
#include "config/qt/CGrpPg.h"
#include "config/qt/CMonPg.h"
#include "config/qt/CSigChDlg.h"
#include "config/qt/CSiteCDlg.h"
#include "config/qt/CSiteSDlg.h"
#include "config/qt/CSiteSel.h"
#include "config/qt/CSysDlg.h"
#include "config/settings_codec.h"
#include "config/settings_file_names.h"
#include "config/site_defaults.h"
#include "config/site_file.h"
#include "config/site_list.h"
#include "config/site_settings.h"
#include "shell/command_table.h"
#include "shell/qt/CMainFrame.h"
#include "shell/qt/CTavApp.h"
#include "shell/qt/command_actions.h"
#include "state/access_lock.h"
#include "state/program_folder.h"
#include "state/shared_state.h"
#include "tests/qt/modal_answer.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

// Types `text` into `edit` one character at a time, as key presses that
// carry their character (QTest's key clicks know only ASCII).
void Type(QWidget* edit, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &release);
    }
}

std::string SiteFileBytes(const SiteRecord& site) {
    auto image = EncodeSiteRecord(site);
    return std::string(image.begin(), image.end());
}

// Two stored points: 001 "ABC" (A1, current) and 002 "DEF" (B2), the
// program in "prog" and the recordings' folder "..\data" beside it.
class SettingsDialogsTest : public tav::test::ProgramFolderTest {
  protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        siteList = SiteList{};
        ClearSiteList(siteList);
        fs::create_directory(File("prog"));
        fs::create_directory(File("data"));
        SetProgramFolder(File("prog"));
        EnterProgramFolder();
        Save(1, "DEF", "B2");
        Save(0, "ABC", "A1");
        ASSERT_TRUE(ui_.boxes.empty());
    }

    void Save(int slot, const char* name, const char* code) {
        siteList.currentIndex = static_cast<int16_t>(slot);
        BeginSiteSettings();
        ASSERT_TRUE(AcceptSiteSettings({name, code, "..\\data"}));
    }

    std::string Prog(const std::string& name) const { return File("prog/" + name); }
};

// Stores the point file before the dialog runs, so the end of the test can show that only two
// fields of the saved record changed.
TEST_F(SettingsDialogsTest, TheSettingsOpenOnTheStoredPointAndOkSavesTheEdits) {
    const std::string before = tav::test::ReadBytes(Prog("A1_site.dat"));
    bool shown = false;
    // Each WhenModal handler is armed before the call that opens its dialog, and runs while that
    // dialog is shown; the checks after the call rely on the handler having already answered it.
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), Q("観測情報の設定"));
        EXPECT_EQ(dlg->nameEdit()->text(), Q("ABC"));
        EXPECT_EQ(dlg->codeEdit()->text(), Q("A1"));
        EXPECT_EQ(dlg->folderEdit()->text(), Q("..\\data"));
        // A point has 28 channels, and the list opens on the first of them.
        ASSERT_EQ(dlg->channelList()->count(), 28);
        EXPECT_EQ(dlg->channelList()->currentRow(), 0);
        EXPECT_EQ(dlg->channelList()->item(0)->text(), Q("ch01  風向    "));
        EXPECT_EQ(dlg->detailButton()->text(), Q("詳細設定(&S)"));
        EXPECT_EQ(dlg->graphButton()->text(), Q("ｸﾞﾗﾌ画面設定"));
        EXPECT_EQ(dlg->monitorButton()->text(), Q("ﾓﾆﾀｰ画面設定"));
        EXPECT_FALSE(dlg->monitorButton()->isHidden());
        EXPECT_EQ(dlg->copyButton()->text(), Q("ｺﾋﾟｰ"));
        EXPECT_EQ(dlg->browseButton()->text(), Q("参照"));
        // The sheets open over the dialog; cancelled, they change nothing.
        bool graphSheet = false;
        bool monitorSheet = false;
        // Both sheets are answered with reject, and both flags are checked afterwards to prove
        // that each button really opened its sheet.
        WhenModal<CGrpPg>([&](CGrpPg* sheet) {
            graphSheet = true;
            sheet->reject();
        });
        dlg->graphButton()->click();
        WhenModal<CMonPg>([&](CMonPg* sheet) {
            monitorSheet = true;
            sheet->reject();
        });
        dlg->monitorButton()->click();
        EXPECT_TRUE(graphSheet);
        EXPECT_TRUE(monitorSheet);
        dlg->nameEdit()->setText(Q("観測点"));
        // The code is typed in lower case with a space inside, and is stored as "X9", as the
        // record and the file name below show.
        dlg->codeEdit()->setText(Q("x 9"));
        dlg->okButton()->click();
    });
    // Run returns true only when the dialog was closed with OK and the point was saved.
    ASSERT_TRUE(CSiteSDlg::Run(nullptr));
    ASSERT_TRUE(shown);
    EXPECT_TRUE(ui_.boxes.empty());
    // The entry holds the slot number, a dot and the name padded to 20 Shift-JIS bytes: "観測点"
    // takes 6 bytes, leaving 14 spaces (and "ABC" takes 3, leaving 17).
    EXPECT_EQ(SiteEntryText(0), "001.観測点" + std::string(14, ' '));
    SiteRecord expected = currentSite;
    // The code field is 3 bytes, zero-filled after the code.
    EXPECT_EQ(std::string(expected.tail.code.data(), 3), std::string("X9\0", 3));
    // The point file is named after the code, so the edited point is written to X9_site.dat.
    EXPECT_EQ(tav::test::ReadBytes(Prog("X9_site.dat")), SiteFileBytes(expected));
    // Only the name and the code differ from the old file.
    std::string changed = before;
    // The name occupies the record's first 20 bytes, as Shift-JIS padded with spaces.
    changed.replace(0, 20, Utf8ToCp932("観測点") + std::string(14, ' '));
    // The code sits 12 bytes into the record's last 512 bytes.
    changed.replace(kSiteRecordSize - 512 + 12, 3, std::string("X9\0", 3));
    EXPECT_EQ(tav::test::ReadBytes(Prog("X9_site.dat")), changed);
}

TEST_F(SettingsDialogsTest, CancelAndRefusedOkWriteNothing) {
    const std::string list = tav::test::ReadBytes(Prog(kSiteListFileName));
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        // Typed in lower case, "b2" is still refused as the code of point 002.
        dlg->codeEdit()->setText(Q("b2"));  // another point's code
        dlg->okButton()->click();
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, "観測地点コード（ファイル名）が重複または不当です。");
        dlg->folderEdit()->setText(Q("..\\new"));
        dlg->codeEdit()->setText(Q("A1"));
        // No is the answer to the question about creating the missing output folder, so the OK is
        // abandoned.
        ui_.answers = {false};
        dlg->okButton()->click();
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(ui_.questions.back(), "ファイル出力先が存在しません。作成しますか ？？  ");
        EXPECT_EQ(dlg->folderEdit()->text(), Q("..\\new")) << "kept as typed";
        dlg->cancelButton()->click();
    });
    // Cancel makes Run return false, and neither the list file nor the folder is touched.
    EXPECT_FALSE(CSiteSDlg::Run(nullptr));
    EXPECT_EQ(tav::test::ReadBytes(Prog(kSiteListFileName)), list);
    EXPECT_FALSE(fs::exists(File("new")));
}

// A point file that cannot be written: the failure is shown and the
// dialog stays open with what was typed.
TEST_F(SettingsDialogsTest, AFailedSaveIsShownAndTheDialogStaysOpen) {
    // A directory standing where the point file must go makes the save fail.
    fs::create_directory(Prog("Z9_site.dat"));
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        dlg->codeEdit()->setText(Q("z9"));
        dlg->okButton()->click();
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, "観測情報を保存できません。");
        // The code is left exactly as typed, in lower case, after the failure.
        EXPECT_EQ(dlg->codeEdit()->text(), Q("z9"));
        dlg->cancelButton()->click();
    });
    EXPECT_FALSE(CSiteSDlg::Run(nullptr));
}

TEST_F(SettingsDialogsTest, CancelOfTheListsReturnsNoEntry) {
    WhenModal<CSiteCDlg>([](CSiteCDlg* dlg) {
        dlg->list()->setCurrentRow(1);
        dlg->cancelButton()->click();
    });
    std::string entry = "kept";
    // When cancelled, Run leaves the caller's entry unchanged.
    EXPECT_FALSE(CSiteCDlg::Run(nullptr, entry));
    EXPECT_EQ(entry, "kept");

    WhenModal<CSiteSel>([](CSiteSel* dlg) {
        // The selection lists all 100 slots, the empty ones too.
        EXPECT_EQ(dlg->list()->count(), 100);
        dlg->list()->setCurrentRow(1);
        dlg->cancelButton()->click();
    });
    EXPECT_FALSE(CSiteSel::Choose(nullptr, entry));
    WhenModal<CSiteSel>([](CSiteSel* dlg) {
        dlg->list()->setCurrentRow(1);
        dlg->okButton()->click();
    });
    EXPECT_TRUE(CSiteSel::Choose(nullptr, entry));
    // "DEF" takes 3 of the name's 20 bytes, so 17 spaces follow.
    EXPECT_EQ(entry, "002.DEF" + std::string(17, ' '));
}

// The limits are Shift-JIS bytes, enforced while typing: a character that
// does not fit whole does not enter the field.
TEST_F(SettingsDialogsTest, FieldsTakeNoMoreBytesThanTheirFieldsHold) {
    // The name holds 20 bytes and the code 6; a kanji takes 2 bytes and a half-width kana 1.
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        struct Case {
            QLineEdit* edit;
            const char* typed;
            const char* kept;
        };
        // The first name case stops at 10 kanji, which is 20 bytes. The second fits ﾃｽﾄ (3 bytes)
        // plus 8 kanji (16 bytes), 19 in all, leaving no room for 十. The third code case keeps "a"
        // plus 2 kanji (5 bytes), since 地 would make 7.
        for (const Case& c :
             {Case{dlg->nameEdit(), "観測地点名テスト十字あ", "観測地点名テスト十字"},
              Case{dlg->nameEdit(), "ﾃｽﾄ観測地点名テスト十字", "ﾃｽﾄ観測地点名テスト"},
              Case{dlg->codeEdit(), "ｶﾝｿｸﾁﾃﾝ", "ｶﾝｿｸﾁﾃ"},
              Case{dlg->codeEdit(), "a観測地点", "a観測"}}) {
            c.edit->clear();
            Type(c.edit, Q(c.typed));
            EXPECT_EQ(c.edit->text(), Q(c.kept)) << c.typed;
        }
        dlg->folderEdit()->clear();
        // 59 × "あ" is 118 bytes, and "ab" brings the total to the folder field's 120.
        Type(dlg->folderEdit(), QString(59, QChar(0x3042)) + Q("ab"));
        EXPECT_EQ(dlg->folderEdit()->text(), QString(59, QChar(0x3042)) + Q("ab"));
        Type(dlg->folderEdit(), Q("c"));
        // The "c" would be byte 121 and is refused, so the text stays at 61 characters.
        EXPECT_EQ(dlg->folderEdit()->text().size(), 61) << "120 bytes";
        dlg->cancelButton()->click();
    });
    // The result is ignored: the dialog was only opened to check its fields and was then
    // cancelled.
    CSiteSDlg::Run(nullptr);

    WhenModal<CSigChDlg>([&](CSigChDlg* dlg) {
        dlg->nameEdit()->clear();
        // The channel name holds 8 bytes, which is four full-width characters.
        Type(dlg->nameEdit(), Q("気温センサ"));
        EXPECT_EQ(dlg->nameEdit()->text(), Q("気温セン"));
        dlg->unitEdit()->clear();
        // The unit holds 5 bytes: "Kw/" is 3 and ㎡ is 2, so "ab" is refused.
        Type(dlg->unitEdit(), Q("Kw/㎡ab"));
        EXPECT_EQ(dlg->unitEdit()->text(), Q("Kw/㎡"));
        dlg->okButton()->click();
    });
    int number = 3;
    // Channel numbers start at 1, so channel 3 is stored at index 2, where the OK'd edits are
    // found.
    ASSERT_TRUE(CSigChDlg::Run(nullptr, number));
    EXPECT_EQ(std::string(currentSite.channels[2].name.data(), 8), Utf8ToCp932("気温セン"));
    EXPECT_EQ(std::string(currentSite.channels[2].unit.data(), 5), Utf8ToCp932("Kw/㎡"));
}

// Chooses `folder` in the folder browser as a user typing its path would:
// the browser's list of files fills in the background, so a selection made
// in it may not have arrived when the dialog is accepted.
void ChooseFolder(QFileDialog* files, const QString& folder) {
    // The browser is opened on the folder's parent, and the full path is then put into its
    // file-name field.
    files->setDirectory(QFileInfo(folder).absolutePath());
    auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // An ASSERT inside this helper returns only from the helper; the calling test goes on with the
    // dialog unanswered.
    ASSERT_NE(name, nullptr);
    name->setText(folder);
    static_cast<QDialog*>(files)->accept();  // the dialog's own accept
}

// "参照" sets the folder and leaves what was typed in the other fields.
TEST_F(SettingsDialogsTest, BrowseSetsTheFolderAndKeepsTheOtherEdits) {
    fs::create_directory(File("chosen"));
    const QString chosen = QString::fromStdString(File("chosen"));
    bool browsed = false;
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        dlg->nameEdit()->setText(Q("typed"));
        dlg->codeEdit()->setText(Q("T1"));
        WhenModal<QFileDialog>([&](QFileDialog* files) {
            browsed = true;
            // The browser picks folders, not files.
            EXPECT_EQ(files->fileMode(), QFileDialog::Directory);
            ChooseFolder(files, chosen);
        });
        dlg->browseButton()->click();
        EXPECT_EQ(dlg->folderEdit()->text(), chosen);
        EXPECT_EQ(dlg->nameEdit()->text(), Q("typed"));
        EXPECT_EQ(dlg->codeEdit()->text(), Q("T1"));
        dlg->cancelButton()->click();
    });
    CSiteSDlg::Run(nullptr);
    EXPECT_TRUE(browsed);
}

// A chosen folder whose path is longer than the field: said so, and the
// field keeps its text.
TEST_F(SettingsDialogsTest, BrowseRefusesAFolderLongerThanTheField) {
    // The temporary folder's path plus 130 characters is longer than the field's 120 bytes.
    const std::string longName = File(std::string(130, 'x'));
    fs::create_directory(longName);
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        WhenModal<QFileDialog>(
            [&](QFileDialog* files) { ChooseFolder(files, QString::fromStdString(longName)); });
        dlg->browseButton()->click();
        // The refused path leaves the field with the stored folder.
        EXPECT_EQ(dlg->folderEdit()->text(), Q("..\\data"));
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, "ファイル出力先が長すぎます（120バイトまで）。");
        dlg->cancelButton()->click();
    });
    CSiteSDlg::Run(nullptr);
}

// "ｺﾋﾟｰ" takes another point's whole record; "詳細設定" walks the channels
// and selects the one shown last.
TEST_F(SettingsDialogsTest, CopyAndChannelDetailFromTheSettings) {
    // Point 002 gets a coefficient that point 001 lacks, so the copy can be seen carrying the
    // whole record and not only the name and code.
    siteList.currentIndex = 1;
    ASSERT_EQ(LoadSite(), 0);
    currentSite.channels[0].a = 4.0;
    ASSERT_EQ(SaveSite(kSiteListFileName), 0);
    // Back on slot 0, so the settings open on point 001.
    siteList.currentIndex = 0;
    WhenModal<CSiteSDlg>([&](CSiteSDlg* dlg) {
        // The copy overwrites this typed name with the copied point's name.
        dlg->nameEdit()->setText(Q("lost"));
        WhenModal<CSiteSel>([&](CSiteSel* sel) {
            EXPECT_EQ(sel->windowTitle(), Q("観測地点の選択"));
            EXPECT_EQ(sel->selectedEntry(), CurrentSiteEntry());
            sel->list()->setCurrentRow(1);
            sel->okButton()->click();
        });
        dlg->copyButton()->click();
        EXPECT_EQ(dlg->codeEdit()->text(), Q("B2"));
        EXPECT_EQ(dlg->nameEdit()->text(), Q("DEF"));
        // The copied channels are held in currentSite while the dialog is open.
        EXPECT_EQ(currentSite.channels[0].a, 4.0);

        // Row 26 is channel 27. Two Nexts go to 28 and then wrap round to 1.
        dlg->channelList()->setCurrentRow(26);
        WhenModal<CSigChDlg>([&](CSigChDlg* ch) {
            EXPECT_EQ(ch->numberEdit()->text(), Q("27"));
            ch->nextButton()->click();
            ch->nextButton()->click();
            EXPECT_EQ(ch->numberEdit()->text(), Q("1"));
            ch->okButton()->click();
        });
        dlg->detailButton()->click();
        // After the detail dialog the settings list selects the channel that dialog showed last,
        // here channel 1.
        EXPECT_EQ(dlg->channelList()->currentRow(), 0);
        dlg->cancelButton()->click();
    });
    EXPECT_FALSE(CSiteSDlg::Run(nullptr));
    // A cancelled settings dialog leaves the selected slot where it was.
    EXPECT_EQ(siteList.currentIndex, 0);
}

TEST_F(SettingsDialogsTest, TheChannelDetailKeepsStoredValuesAndRefusesBadOnes) {
    // Index 13 is channel 14. Format 8 and conversion 11 name no item in their lists, so both
    // lists open with nothing selected instead of a substitute.
    ChannelRecord& c = currentSite.channels[13];
    c.outputFormat = 8;
    c.conversionMode = 11;
    c.upperLimit = 1230.0;
    c.lowerLimit = 12.4;
    // Encoded now to prove, after the Cancel, that no edit reached the stored channel.
    const auto stored = EncodeChannelRecord(c);
    WhenModal<CSigChDlg>([&](CSigChDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), Q("チャンネルの詳細設定"));
        EXPECT_TRUE(dlg->numberEdit()->isReadOnly());
        EXPECT_EQ(dlg->formatList()->count(), 7);
        EXPECT_EQ(dlg->formatList()->itemText(1), Q("#####.# "));
        EXPECT_EQ(dlg->formatList()->itemText(6), Q("風   向"));
        EXPECT_EQ(dlg->formatList()->currentIndex(), -1);
        EXPECT_EQ(dlg->conversionList()->currentIndex(), -1);
        EXPECT_EQ(dlg->kpMethodList()->itemText(7), Q("8 対数平均"));
        // The upper limit 1230.0 is shown without a decimal part.
        EXPECT_EQ(dlg->upperEdit()->text(), Q("1230"));
        EXPECT_TRUE(dlg->measurementList()->isEnabled());
        EXPECT_EQ(dlg->nextButton()->text(), Q("次へ(&N)"));
        EXPECT_EQ(dlg->previousButton()->text(), Q("前へ(&B)"));

        // A maximum of -30000 breaks the required order of the scale's values, so Next shows
        // kScaleOrderText and stays on channel 14.
        dlg->maximumEdit()->setText(Q("-30000"));
        dlg->nextButton()->click();
        EXPECT_EQ(dlg->numberEdit()->text(), Q("14")) << "stays on the channel";
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, kScaleOrderText);
        dlg->maximumEdit()->setText(Q("20000"));
        dlg->previousButton()->click();
        EXPECT_EQ(dlg->numberEdit()->text(), Q("13"));
        EXPECT_TRUE(dlg->measurementList()->isEnabled());
        dlg->previousButton()->click();
        // On channel 12 the measurement list is disabled, while on 13 and 14 it is enabled.
        EXPECT_FALSE(dlg->measurementList()->isEnabled()) << "channel 12";
        dlg->cancelButton()->click();
    });
    int number = 14;
    EXPECT_FALSE(CSigChDlg::Run(nullptr, number));
    // Even when cancelled, Run hands back the number of the last channel shown.
    EXPECT_EQ(number, 12);
    // The channel-14 edits were made while the dialog was open, yet the Cancel leaves the stored
    // channel as it was.
    EXPECT_EQ(EncodeChannelRecord(currentSite.channels[13]), stored);
}

TEST_F(SettingsDialogsTest, ThePointListEditsDeletesAndChooses) {
    WhenModal<CSiteCDlg>([&](CSiteCDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), Q("観測情報の設定"));
        ASSERT_EQ(dlg->list()->count(), 100);
        EXPECT_EQ(dlg->selectedEntry(), CurrentSiteEntry());
        EXPECT_EQ(dlg->detailButton()->text(), Q("詳細設定(&S)"));
        EXPECT_EQ(dlg->deleteButton()->text(), Q("削除(&D)"));

        // Locked: the password box and nothing else.
        AccessLock.lockFlags[17] = 1;
        dlg->detailButton()->click();
        dlg->deleteButton()->click();
        ASSERT_EQ(ui_.boxes.size(), 2u);
        EXPECT_EQ(ui_.boxes[1].text, "パスワードを入力してください。");
        EXPECT_EQ(ui_.boxes[1].icon, BoxIcon::Exclamation);
        AccessLock.lockFlags[17] = 0;

        // Row 2 is an empty slot, so its settings open with no code.
        dlg->list()->setCurrentRow(2);
        WhenModal<CSiteSDlg>([&](CSiteSDlg* settings) {
            EXPECT_EQ(settings->codeEdit()->text(), Q(""));
            settings->nameEdit()->setText(Q("GHI"));
            settings->codeEdit()->setText(Q("C3"));
            settings->okButton()->click();
        });
        dlg->detailButton()->click();
        // After the OK in the settings, the list shows the new entry and its point file already
        // exists.
        EXPECT_EQ(dlg->selectedEntry(), "003.GHI" + std::string(17, ' '));
        EXPECT_TRUE(fs::exists(Prog("C3_site.dat")));

        dlg->list()->setCurrentRow(1);
        // Yes to the delete question empties slot 002, leaving "002." with 20 spaces, and removes
        // its point file.
        ui_.answers = {true};
        dlg->deleteButton()->click();
        EXPECT_EQ(dlg->selectedEntry(), "002." + std::string(20, ' '));
        EXPECT_FALSE(fs::exists(Prog("B2_site.dat")));
        dlg->list()->setCurrentRow(2);
        dlg->okButton()->click();
    });
    std::string entry;
    ASSERT_TRUE(CSiteCDlg::Run(nullptr, entry));
    EXPECT_EQ(entry, "003.GHI" + std::string(17, ' '));
    // The dialog only returns the chosen entry; it does not change the selected slot itself.
    EXPECT_EQ(siteList.currentIndex, 0) << "the command selects it";
}

// The whole way from the frame's menu: 設定 → 観測情報を設定する → 詳細設定 →
// a channel's name and coefficients → OK → OK. The point file holds them and
// a fresh load finds them.
class SettingsMenuTest : public SettingsDialogsTest {
  protected:
    void SetUp() override {
        SettingsDialogsTest::SetUp();
        // The program is created with prog as the working folder, so the relative paths it uses
        // resolve there.
        fs::current_path(File("prog"));
        SetUiServices(nullptr);
        program_ = CTavApp::Create(false);
        program_->frame->show();
        // The frame must be on screen before menu entries are triggered on it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(program_->frame.get()));
    }
    void TearDown() override {
        // The program goes first. The working folder then leaves the test's folder before the base
        // tear-down runs.
        program_.reset();
        fs::current_path(fs::temp_directory_path());
        SettingsDialogsTest::TearDown();
    }
    std::unique_ptr<CTavApp::Program> program_;
};

TEST_F(SettingsMenuTest, AChannelEditedFromTheMenuIsSavedAndLoadsAgain) {
    ASSERT_EQ(CurrentSiteEntry(), "001.ABC" + std::string(17, ' '));
    // The menu's enabled states are refreshed before the entry's state is read.
    program_->frame->RefreshCommands();
    QAction* entry = program_->frame->actions()->MenuEntry(kCmdObservationInfo);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    EXPECT_TRUE(entry->text().contains(Q("観測情報を設定する")));
    bool reached = false;
    WhenModal<CSiteCDlg>([&](CSiteCDlg* list) {
        WhenModal<CSiteSDlg>([&](CSiteSDlg* settings) {
            // Row 4 is ch05; the list row shows the new name as soon as the detail dialog is OK'd.
            settings->channelList()->setCurrentRow(4);
            WhenModal<CSigChDlg>([&](CSigChDlg* ch) {
                reached = true;
                ch->nameEdit()->setText(Q("路温"));
                ch->aEdit()->setText(Q("0.25"));
                ch->bEdit()->setText(Q("-12.5"));
                ch->okButton()->click();
            });
            settings->detailButton()->click();
            EXPECT_EQ(settings->channelList()->item(4)->text(), Q("ch05  路温    "));
            settings->okButton()->click();
        });
        list->detailButton()->click();
        list->okButton()->click();
    });
    // Triggering the entry runs the whole nested chain of handlers armed above.
    entry->trigger();
    ASSERT_TRUE(reached);

    // The program started again (its own start-up, nothing in memory) has
    // the edited point.
    program_.reset();
    siteList = SiteList{};
    currentSite = SiteRecord{};
    SetUiServices(nullptr);
    program_ = CTavApp::Create(false);
    EXPECT_EQ(siteList.currentIndex, 0);
    EXPECT_EQ(CurrentSiteEntry(), "001.ABC" + std::string(17, ' '));
    const ChannelRecord& c = currentSite.channels[4];
    // The 9-byte name field holds "路温" (4 bytes), 4 spaces and a terminating zero.
    EXPECT_EQ(std::string(c.name.data(), 9), Utf8ToCp932("路温") + "    " + '\0');
    EXPECT_EQ(c.a, 0.25);
    EXPECT_EQ(c.b, -12.5);
}

// Every settings dialog the 設定 menu reaches, as a user sees it: each is
// drawn with its title and controls (pictures kept in $TAV_SCREENSHOT_DIR
// when set).
TEST_F(SettingsMenuTest, EveryDialogOfTheSettingsMenuIsDrawn) {
    const char* dir = std::getenv("TAV_SCREENSHOT_DIR");
    // Without the variable, the pictures go into the test's own folder.
    const QString folder = QString::fromStdString(dir != nullptr ? dir : File(""));
    std::vector<QString> shots;
    auto shoot = [&](QWidget* dialog, const char* name) {
        // Pending events are handled first, so the grab shows the finished painting.
        QApplication::processEvents();
        const QImage image = dialog->grab().toImage();
        EXPECT_GT(image.width(), 100) << name;
        EXPECT_GT(image.height(), 50) << name;
        // Drawn: more than the background colour alone.
        std::set<QRgb> colours;
        // Every third pixel in each direction is sampled; more than three distinct colours counts
        // as drawn.
        for (int y = 0; y < image.height(); y += 3) {
            for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 3u) << name;
        const QString path = folder + "/" + name + ".png";
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        // The titles are collected in the order the dialogs were shot, and the list at the end
        // compares that order.
        shots.push_back(dialog->windowTitle());
    };
    program_->frame->RefreshCommands();
    WhenModal<CSiteCDlg>([&](CSiteCDlg* list) {
        shoot(list, "point_list");
        WhenModal<CSiteSDlg>([&](CSiteSDlg* settings) {
            shoot(settings, "point_settings");
            WhenModal<CSigChDlg>([&](CSigChDlg* ch) {
                shoot(ch, "channel_detail");
                ch->cancelButton()->click();
            });
            settings->detailButton()->click();
            WhenModal<CGrpPg>([&](CGrpPg* sheet) {
                shoot(sheet, "graph_pages");
                sheet->reject();
            });
            settings->graphButton()->click();
            WhenModal<CMonPg>([&](CMonPg* sheet) {
                shoot(sheet, "monitor_pages");
                sheet->reject();
            });
            settings->monitorButton()->click();
            WhenModal<CSiteSel>([&](CSiteSel* select) {
                shoot(select, "point_selection");
                select->cancelButton()->click();
            });
            settings->copyButton()->click();
            settings->cancelButton()->click();
        });
        list->detailButton()->click();
        list->cancelButton()->click();
    });
    // The list chain armed above runs inside this trigger. The system-settings handler is armed
    // only afterwards, so it answers the next dialog.
    program_->frame->actions()->MenuEntry(kCmdObservationInfo)->trigger();
    WhenModal<CSysDlg>([&](CSysDlg* system) {
        shoot(system, "system_settings");
        system->reject();
    });
    QAction* system = program_->frame->actions()->MenuEntry(kCmdSystemSettings);
    ASSERT_NE(system, nullptr);
    ASSERT_TRUE(system->isEnabled());
    system->trigger();
    const std::vector<QString> titles = {
        Q("観測情報の設定"), Q("観測情報の設定"), Q("チャンネルの詳細設定"), Q("ｸﾞﾗﾌ画面設定"),
        Q("ﾓﾆﾀｰ画面設定"),   Q("観測地点の選択"), Q("システム設定")};
    EXPECT_EQ(shots, titles);
}

}  // namespace
}  // namespace tav::qt
