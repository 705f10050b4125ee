// "システム設定" and "データファイル名の変更" on real widgets: what they show,
// OK, Cancel, each message, the byte limit of the new name, and the settings
// file written and read back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>

#include "config/file_set_name.h"
#include "config/qt/CDlgRename.h"
#include "config/qt/CSysDlg.h"
#include "config/settings_file_names.h"
#include "config/system_settings_file.h"
#include "config/system_settings_form.h"
#include "shell/command_table.h"
#include "shell/commands.h"
#include "shell/qt/qt_ui_services.h"
#include "state/display_state.h"
#include "tests/qt/modal_answer.h"
#include "tests/settings_test_support.h"

namespace tav::qt {
namespace {

namespace fs = std::filesystem;
using test::WhenModal;

// Clicks the given standard button of the first QDialogButtonBox found; the dialog must have such
// a box holding that button.
void Press(QDialog* dialog, QDialogButtonBox::StandardButton which) {
    dialog->findChild<QDialogButtonBox*>()->button(which)->click();
}

// Types `text` one character at a time as key presses carrying it (the
// test's key helpers only know ASCII keys).
void Type(QWidget* edit, const QString& text) {
    for (QChar c : text) {
        // With Qt::Key_unknown the line edit inserts only the event's text, so characters with no
        // Qt key, such as kanji, arrive as if typed and pass through the edit's length check.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
    }
}

// Only a label whose whole text equals `text` counts.
bool HasLabel(QWidget* dialog, const QString& text) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->text() == text) return true;
    }
    return false;
}

class SystemSettingsDialogTest : public tav::test::SettingsTest {};

TEST_F(SystemSettingsDialogTest, ShowsTheStoredValuesWithTheListsAsFixed) {
    // Index 3 shows as "COM4": each index i appears as COM(i+1) in a list of nine entries, COM1 to
    // COM9.
    systemSettings.gpsPortIndex = 3;
    systemSettings.cameraResolution = 2;
    systemSettings.printerDpi = 360;
    CSysDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("システム設定"));
    EXPECT_TRUE(HasLabel(&dlg, QStringLiteral("GPS入力設定")));
    EXPECT_TRUE(HasLabel(&dlg, QStringLiteral("PCカメラ解像度")));
    EXPECT_TRUE(HasLabel(&dlg, QStringLiteral("プリンタの解像度(dpi)")));
    ASSERT_EQ(dlg.gpsPort()->count(), 9);
    EXPECT_EQ(dlg.gpsPort()->itemText(0), QStringLiteral("COM1"));
    EXPECT_EQ(dlg.gpsPort()->itemText(8), QStringLiteral("COM9"));
    EXPECT_EQ(dlg.gpsPort()->currentText(), QStringLiteral("COM4"));
    QStringList cameras;
    for (int i = 0; i < dlg.cameraResolution()->count(); ++i) {
        cameras << dlg.cameraResolution()->itemText(i);
    }
    EXPECT_EQ(cameras, QStringList({QStringLiteral("640×360"), QStringLiteral("800×450"),
                                    QStringLiteral("640×480"), QStringLiteral("960×720")}));
    EXPECT_EQ(dlg.cameraResolution()->currentIndex(), 2);
    // The resolution box is editable, so any stored value, such as 360, shows as its current text
    // beside the six preset entries.
    EXPECT_TRUE(dlg.printerDpi()->isEditable());
    EXPECT_EQ(dlg.printerDpi()->count(), 6);
    EXPECT_EQ(dlg.printerDpi()->itemText(0), QStringLiteral("150"));
    EXPECT_EQ(dlg.printerDpi()->itemText(5), QStringLiteral("600"));
    EXPECT_EQ(dlg.printerDpi()->currentText(), QStringLiteral("360"));
}

TEST_F(SystemSettingsDialogTest, OkWritesTheChoicesAndTheFileReadsBack) {
    systemSettings.loggerPortIndex = 5;
    systemSettings.dvPositionOutput = 1;
    // The callback runs on the dialog that Edit shows modally; it ends with a button press so the
    // modal call returns.
    WhenModal<CSysDlg>([](CSysDlg* dlg) {
        dlg->gpsPort()->setCurrentIndex(8);
        dlg->cameraResolution()->setCurrentIndex(3);
        // Selecting everything first makes the typed "720" replace the stored value instead of
        // being added to it.
        dlg->printerDpi()->lineEdit()->selectAll();
        QTest::keyClicks(dlg->printerDpi()->lineEdit(), QStringLiteral("720"));
        Press(dlg, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(CSysDlg::Edit(nullptr));
    // A successful save shows no message box.
    EXPECT_TRUE(ui_.boxes.empty());
    // Clearing the in-memory settings means the values checked below can only come from the file
    // just written.
    systemSettings = SystemSettings{};
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.gpsPortIndex, 8);
    EXPECT_EQ(systemSettings.cameraResolution, 3);
    EXPECT_EQ(systemSettings.printerDpi, 720);
    // Fields the dialog does not show, such as the logger port and the DV position output, are
    // written back as they were.
    EXPECT_EQ(systemSettings.loggerPortIndex, 5);
    EXPECT_EQ(systemSettings.dvPositionOutput, 1);
}

TEST_F(SystemSettingsDialogTest, PlainOkKeepsAPortAndCameraTheListsDoNotOffer) {
    // Index 11 is beyond the nine listed ports and camera 6 is beyond the four resolutions.
    // Neither box selects an entry (index -1); the port box shows "COM12" as placeholder, and a
    // plain OK stores both values unchanged.
    systemSettings.gpsPortIndex = 11;  // COM12
    systemSettings.cameraResolution = 6;
    WhenModal<CSysDlg>([](CSysDlg* dlg) {
        EXPECT_EQ(dlg->gpsPort()->currentIndex(), -1);
        EXPECT_EQ(dlg->gpsPort()->placeholderText(), QStringLiteral("COM12"));
        EXPECT_EQ(dlg->cameraResolution()->currentIndex(), -1);
        Press(dlg, QDialogButtonBox::Ok);
    });
    EXPECT_TRUE(CSysDlg::Edit(nullptr));
    systemSettings = SystemSettings{};
    ASSERT_EQ(LoadSystemSettings(), 0);
    EXPECT_EQ(systemSettings.gpsPortIndex, 11);
    EXPECT_EQ(systemSettings.cameraResolution, 6);
}

TEST_F(SystemSettingsDialogTest, CancelWritesNothing) {
    WhenModal<CSysDlg>([](CSysDlg* dlg) {
        dlg->gpsPort()->setCurrentIndex(4);
        Press(dlg, QDialogButtonBox::Cancel);
    });
    EXPECT_FALSE(CSysDlg::Edit(nullptr));
    EXPECT_EQ(systemSettings.gpsPortIndex, 0);
    // Cancel writes nothing: memory still holds the default port 0, and no settings file is
    // created.
    EXPECT_FALSE(fs::exists(File(kSystemSettingsFileName)));
}

TEST_F(SystemSettingsDialogTest, RefusedResolutionAndFailedWriteKeepTheDialogOpen) {
    struct Case {
        const char* dpi;
        bool blockFile;
        const char* message;
    } cases[] = {
        {"0", false, kPrinterDpiInvalidText},
        {"abc", false, kPrinterDpiInvalidText},
        {"40000", false, kPrinterDpiInvalidText},
        {"300", true, kSystemSettingsSaveErrorText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dpi);
        ui_.boxes.clear();
        // A directory in the place of the settings file makes the write fail, so "300", a valid
        // value, reaches the save-error message.
        if (c.blockFile) fs::create_directory(File(kSystemSettingsFileName));
        CSysDlg dlg;
        dlg.show();
        dlg.gpsPort()->setCurrentIndex(2);
        dlg.printerDpi()->setCurrentText(QString::fromUtf8(c.dpi));
        Press(&dlg, QDialogButtonBox::Ok);
        EXPECT_TRUE(dlg.isVisible());
        // A refused OK neither accepts nor closes the dialog: it stays visible with result
        // Rejected.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, c.message);
        // Nothing reaches memory unless the save succeeds: port 2, picked in the dialog, is not
        // stored, and dpi keeps the fixture's 600 even when only the write failed.
        EXPECT_EQ(systemSettings.gpsPortIndex, 0);
        EXPECT_EQ(systemSettings.printerDpi, 600);
        // Each case closes its dialog before the next one builds a new one; ui_.boxes is cleared
        // per case so exactly one message is counted.
        dlg.reject();
    }
}

TEST_F(SystemSettingsDialogTest, SettingsMenuCommandOpensTheDialog) {
    // Installing the real Qt services makes the menu command open the actual CSysDlg, which
    // WhenModal can then catch.
    QtUiServices screen;
    SetUiServices(&screen);
    bool shown = false;
    WhenModal<CSysDlg>([&](CSysDlg* dlg) {
        shown = true;
        Press(dlg, QDialogButtonBox::Cancel);
    });
    EXPECT_TRUE(RunCommand(kCmdSystemSettings));
    EXPECT_TRUE(shown);
    EXPECT_EQ(DisplayState.pageMarker, -1);
}

class RenameDialogTest : public tav::test::ProgramFolderTest {};

TEST_F(RenameDialogTest, ShowsTheNameTwiceAndReturnsTheNewOneOnOk) {
    WhenModal<CDlgRename>([](CDlgRename* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("データファイル名の変更"));
        EXPECT_TRUE(HasLabel(
            dlg, QStringLiteral("データファイル名（画像、KP補正ファイル）を変更します。")));
        EXPECT_TRUE(HasLabel(dlg, QStringLiteral("↓")));
        EXPECT_EQ(dlg->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text(),
                  QStringLiteral("キャンセル"));
        EXPECT_TRUE(dlg->oldNameEdit()->isReadOnly());
        EXPECT_EQ(dlg->oldNameEdit()->text(), QStringLiteral("20100315100000"));
        EXPECT_EQ(dlg->newNameEdit()->text(), QStringLiteral("20100315100000"));
        // The count is in bytes, not characters: "国道１号" counts 8, two bytes for each of its four
        // full-width characters.
        EXPECT_EQ(dlg->byteCount()->text(), QStringLiteral("14/120"));
        dlg->newNameEdit()->selectAll();
        Type(dlg->newNameEdit(), QStringLiteral("国道１号"));
        EXPECT_EQ(dlg->byteCount()->text(), QStringLiteral("8/120"));
        Press(dlg, QDialogButtonBox::Ok);
    });
    std::string name = "unchanged";
    // On OK, Ask stores the edited name in its out parameter; on Cancel, the next test shows the
    // parameter left untouched.
    EXPECT_TRUE(CDlgRename::Ask("20100315100000", name, nullptr));
    EXPECT_EQ(name, "国道１号");
    EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(RenameDialogTest, CancelLeavesTheNameAlone) {
    WhenModal<CDlgRename>([](CDlgRename* dlg) {
        dlg->newNameEdit()->setText(QStringLiteral("x"));
        Press(dlg, QDialogButtonBox::Cancel);
    });
    std::string name = "unchanged";
    EXPECT_FALSE(CDlgRename::Ask("old", name, nullptr));
    EXPECT_EQ(name, "unchanged");
}

TEST_F(RenameDialogTest, TypingStopsAt120BytesWithoutCuttingAKanji) {
    CDlgRename dlg("a");
    dlg.show();
    dlg.newNameEdit()->setText(QStringLiteral("x"));
    dlg.newNameEdit()->end(false);
    // After the single-byte "x", each 測 takes two bytes, so typing stops at 59 of the 70 and none
    // is cut in half.
    Type(dlg.newNameEdit(), QString(70, QChar(0x6E2C)));  // 測 × 70
    // 1 + 59 × 2 = 119 bytes; the 60th 測 would need 121.
    EXPECT_EQ(dlg.newNameEdit()->text(), QStringLiteral("x") + QString(59, QChar(0x6E2C)));
    EXPECT_EQ(dlg.byteCount()->text(), QStringLiteral("119/120"));
    // "y" fills the last byte, reaching 120/120; "z" would make 121 and is dropped.
    QTest::keyClicks(dlg.newNameEdit(), QStringLiteral("yz"));
    EXPECT_EQ(dlg.newNameEdit()->text(), QStringLiteral("x") + QString(59, QChar(0x6E2C)) + "y");
    EXPECT_EQ(dlg.byteCount()->text(), QStringLiteral("120/120"));

    // Pasted text is cut the same way, and so is a long name shown.
    dlg.newNameEdit()->setText(QString(100, QChar(0x9053)));  // 道 × 100
    EXPECT_EQ(dlg.newNameEdit()->text(), QString(60, QChar(0x9053)));
    CDlgRename shown(std::string(130, 'n'));
    EXPECT_EQ(shown.oldNameEdit()->text().size(), 120);
    EXPECT_EQ(shown.newNameEdit()->text().size(), 120);
}

TEST_F(RenameDialogTest, UnusableNamesAreRefusedAndTheDialogStaysOpen) {
    struct Case {
        QString name;
        std::string message;
    } cases[] = {
        {QString(), kFileSetNameEmptyText},
        {QStringLiteral("../x"), "ファイル名の変更ができません。:../x.DAT"},
        {QStringLiteral("a\\b"), "ファイル名の変更ができません。:a\\b.DAT"},
        {QStringLiteral("a:b"), "ファイル名の変更ができません。:a:b.DAT"},
        {QStringLiteral("a\tb"), "ファイル名の変更ができません。:a\tb.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ui_.boxes.clear();
        CDlgRename dlg("old");
        dlg.show();
        dlg.newNameEdit()->setText(c.name);
        Press(&dlg, QDialogButtonBox::Ok);
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(ui_.boxes.size(), 1u);
        EXPECT_EQ(ui_.boxes[0].text, c.message);
        dlg.reject();
    }
}

TEST_F(RenameDialogTest, ReachedThroughTheScreenServices) {
    QtUiServices screen;
    SetUiServices(&screen);
    WhenModal<CDlgRename>([](CDlgRename* dlg) {
        dlg->newNameEdit()->setText(QStringLiteral("新しい名前"));
        Press(dlg, QDialogButtonBox::Ok);
    });
    std::string name;
    // Ui() returns the installed services, whose AskNewFileSetName opens CDlgRename and passes its
    // new name back.
    EXPECT_TRUE(Ui().AskNewFileSetName("old", name));
    EXPECT_EQ(name, "新しい名前");
}

}  // namespace
}  // namespace tav::qt
