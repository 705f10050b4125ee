#pragma once

#include <QDialog>
#include <string>

#include "recording/kp_edit_text.h"

class QPlainTextEdit;
class QPushButton;

namespace tav::qt {

// The KP file editor: a modal plain-text editor on one KP file. The file is
// read as Shift-JIS and saved back as Shift-JIS with its own line ends
// (CR LF or LF), replaced atomically. Closing with unsaved changes asks
// whether to save them.
class CKpEditDlg : public QDialog {
    Q_OBJECT

  public:
    CKpEditDlg(std::string path, KpEditText text, QWidget* parent = nullptr);

    // Opens the editor on the file `name` (found without regard to case) and
    // returns when the user has closed it. A file that does not exist opens
    // an empty editor; saving creates it. False, without an editor, when the
    // file cannot be read or is not Shift-JIS text (the user is told; the
    // file is left alone).
    static bool Edit(const std::string& name, QWidget* parent);

    // Writes the text to the file; tells the user and returns false when it
    // cannot be stored.
    bool Save();

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* closeButton() const { return close_; }

    void reject() override;

  private:
    std::string path_;
    KpEditText text_;
    QPlainTextEdit* editor_;
    QPushButton* save_;
    QPushButton* close_;
};

// The texts the editor tells the user.
inline constexpr const char* kKpEditNotShiftJisText =
    "このファイルはShift-JISのテキストではないため、編集できません。";
inline constexpr const char* kKpEditUnstorableText =
    "Shift-JISで保存できない文字が含まれています。\nその文字を直してから保存してください。";
inline constexpr const char* kKpEditSaveFailedText = "ファイルを保存できませんでした。";
inline constexpr const char* kKpEditAskSaveText = "変更を保存しますか？";

}  // namespace tav::qt
