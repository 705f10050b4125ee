#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>

#include "base/text_codec.h"
#include "recording/qt/CKpEditDlg.h"
#include "shell/qt/qt_ui_services.h"
#include "tests/qt/modal_answer.h"
#include "tests/test_support.h"

namespace tav::qt {
namespace {

using tav::test::ReadBytes;
using tav::test::TempFolder;
using tav::test::WriteBytes;
using test::WhenModal;

const std::string kHeader = "視程　OFFSET[mV] =     -120";

std::string KpFileBytes(const std::string& secondKp, const char* lineEnd) {
    std::string text = kHeader + lineEnd + "2026/12/12 10:00:00,    5.000" + lineEnd +
                       "2026/12/12 10:10:00, " + secondKp + ",ｶｰﾌﾞ入口" + lineEnd;
    return Utf8ToCp932(text);
}

// Replaces line `n` of the editor's text as a user typing would.
void ReplaceLine(CKpEditDlg* dlg, int n, const QString& text) {
    QTextCursor cursor(dlg->editor()->document()->findBlockByNumber(n));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
}

class KpEditTest : public ::testing::Test {
  protected:
    TempFolder folder_;
    std::string path_ = folder_.File("0612121000.KP");
};

TEST_F(KpEditTest, EditedLineIsSavedAsShiftJisWithTheFilesCrLfEnds) {
    WriteBytes(path_, KpFileBytes("   5.900", "\r\n"));
    bool shown = false;
    WhenModal<CKpEditDlg>([&](CKpEditDlg* dlg) {
        shown = true;
        EXPECT_EQ(dlg->editor()->document()->findBlockByNumber(0).text(),
                  QString::fromStdString(kHeader));
        ReplaceLine(dlg, 2, QStringLiteral("2026/12/12 10:10:00,    6.000,ｶｰﾌﾞ入口"));
        dlg->saveButton()->click();
        EXPECT_TRUE(dlg->isVisible());
        dlg->closeButton()->click();  // saved: closes without asking
    });
    QtUiServices ui;
    EXPECT_TRUE(ui.EditKpFile(path_));
    EXPECT_TRUE(shown);
    EXPECT_EQ(ReadBytes(path_), KpFileBytes("   6.000", "\r\n"));
}

TEST_F(KpEditTest, FileWithLfEndsKeepsLfAndIsFoundWithoutRegardToCase) {
    WriteBytes(path_, KpFileBytes("   5.900", "\n"));
    WhenModal<CKpEditDlg>([&](CKpEditDlg* dlg) {
        ReplaceLine(dlg, 2, QStringLiteral("2026/12/12 10:10:00,    6.000,ｶｰﾌﾞ入口"));
        dlg->saveButton()->click();
        dlg->closeButton()->click();
    });
    // Reached as ".kp" beside the data file, as the KP correction does.
    EXPECT_TRUE(CKpEditDlg::Edit(folder_.File("0612121000.kp"), nullptr));
    EXPECT_EQ(ReadBytes(path_), KpFileBytes("   6.000", "\n"));
    EXPECT_FALSE(std::filesystem::exists(folder_.File("0612121000.kp")));
}

TEST_F(KpEditTest, ClosingWithUnsavedChangesAsks) {
    struct Case {
        QMessageBox::StandardButton answer;
        const char* expectedKp;
    };
    for (const Case& c : {Case{QMessageBox::Yes, "   6.000"}, Case{QMessageBox::No, "   5.900"},
                          Case{QMessageBox::Cancel, "   5.900"}}) {
        WriteBytes(path_, KpFileBytes("   5.900", "\r\n"));
        bool asked = false;
        bool stayedOpen = false;
        WhenModal<CKpEditDlg>([&](CKpEditDlg* dlg) {
            ReplaceLine(dlg, 2, QStringLiteral("2026/12/12 10:10:00,    6.000,ｶｰﾌﾞ入口"));
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                asked = true;
                EXPECT_EQ(box->text(), QString::fromUtf8(kKpEditAskSaveText));
                box->button(c.answer)->click();
            });
            dlg->closeButton()->click();
            stayedOpen = dlg->isVisible();
            if (stayedOpen) {
                WhenModal<QMessageBox>(
                    [](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
                dlg->closeButton()->click();
            }
        });
        EXPECT_TRUE(CKpEditDlg::Edit(path_, nullptr));
        EXPECT_TRUE(asked);
        EXPECT_EQ(stayedOpen, c.answer == QMessageBox::Cancel);
        EXPECT_EQ(ReadBytes(path_), KpFileBytes(c.expectedKp, "\r\n"));
    }
}

TEST_F(KpEditTest, FileThatIsNotShiftJisIsRefusedAndLeftAlone) {
    // UTF-8 text, a lone lead byte, a NUL and a bare CR: none is edited.
    for (const std::string& bytes :
         {std::string("KP補正データ\r\n"), std::string("KP\x81\r\n"),
          std::string("KP\r\n2026\0/12", 12), std::string("KP\rdata\r\n")}) {
        WriteBytes(path_, bytes);
        bool told = false;
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            told = true;
            EXPECT_TRUE(box->text().startsWith(QString::fromUtf8(kKpEditNotShiftJisText)));
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_FALSE(CKpEditDlg::Edit(path_, nullptr));
        EXPECT_TRUE(told);
        EXPECT_EQ(ReadBytes(path_), bytes);
    }
}

TEST_F(KpEditTest, MissingFileOpensAnEmptyEditorAndSavingCreatesIt) {
    // Closing without a change creates nothing; saving writes the file with CR LF.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "closed");
        bool shown = false;
        WhenModal<CKpEditDlg>([&](CKpEditDlg* dlg) {
            shown = true;
            EXPECT_TRUE(dlg->editor()->toPlainText().isEmpty());
            if (save) {
                dlg->editor()->setPlainText(
                    QStringLiteral("KP補正データ\n2026/12/12 10:00:00,    5.000\n"));
                dlg->saveButton()->click();
            }
            dlg->closeButton()->click();
        });
        QtUiServices ui;
        EXPECT_TRUE(ui.EditKpFile(folder_.File("none.kp")));
        EXPECT_TRUE(shown);
        if (save) {
            EXPECT_EQ(ReadBytes(folder_.File("none.kp")),
                      Utf8ToCp932("KP補正データ\r\n2026/12/12 10:00:00,    5.000\r\n"));
        } else {
            EXPECT_FALSE(std::filesystem::exists(folder_.File("none.kp")));
        }
    }
}

TEST_F(KpEditTest, TextShiftJisCannotHoldIsNotSaved) {
    const std::string original = KpFileBytes("   5.900", "\r\n");
    WriteBytes(path_, original);
    bool told = false;
    WhenModal<CKpEditDlg>([&](CKpEditDlg* dlg) {
        ReplaceLine(dlg, 2, QStringLiteral("2026/12/12 10:10:00,    6.000,\U0001F697"));
        WhenModal<QMessageBox>([&](QMessageBox* box) {
            told = true;
            EXPECT_EQ(box->text(), QString::fromUtf8(kKpEditUnstorableText));
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_FALSE(dlg->Save());
        WhenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::No)->click(); });
        dlg->closeButton()->click();
    });
    EXPECT_TRUE(CKpEditDlg::Edit(path_, nullptr));
    EXPECT_TRUE(told);
    EXPECT_EQ(ReadBytes(path_), original);
}

}  // namespace
}  // namespace tav::qt
