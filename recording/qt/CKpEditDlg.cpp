/*
 * Edits one KP file in a modal plain-text dialog. Edit finds the file without regard to case,
 * decodes its bytes into a KpEditText and opens the dialog on it. Save re-encodes the editor's
 * text with that KpEditText and replaces the file. reject, reached by the Close button and by
 * Escape, first asks about unsaved changes. The editor's modified flag is the only record of
 * unsaved changes.
 */
#include "recording/qt/CKpEditDlg.h"

#include <sys/stat.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cerrno>

#include "base/file_io.h"

namespace tav::qt {
namespace {

// A modal warning under the KP file caption; it returns once the user has dismissed it.
void Tell(QWidget* parent, const std::string& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("KPファイル"),
                    QString::fromStdString(text), QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace

CKpEditDlg::CKpEditDlg(std::string path, KpEditText text, QWidget* parent)
    : QDialog(parent),
      path_(std::move(path)),
      text_(std::move(text)),
      editor_(new QPlainTextEdit(this)),
      save_(new QPushButton(QStringLiteral("保存"), this)),
      close_(new QPushButton(QStringLiteral("閉じる"), this)) {
    QString name = QFileInfo(QString::fromStdString(path_)).fileName();
    setWindowTitle(name + QStringLiteral(" - KPファイルの編集"));
    setSizeGripEnabled(true);
    resize(640, 480);

    QFont font;
    font.setFamilies({QStringLiteral("MS Gothic"), QStringLiteral("ＭＳ ゴシック"),
                      QStringLiteral("IPAGothic")});
    font.setStyleHint(QFont::Monospace);
    font.setPointSize(11);
    editor_->setFont(font);
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    editor_->setPlainText(QString::fromStdString(text_.utf8));
    // Cleared so that the loaded text itself does not count as a change to be saved.
    editor_->document()->setModified(false);

    // Neither button may become the default one that Enter would press.
    save_->setAutoDefault(false);
    close_->setAutoDefault(false);
    connect(save_, &QPushButton::clicked, this, [this] { Save(); });
    connect(close_, &QPushButton::clicked, this, &CKpEditDlg::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
}

bool CKpEditDlg::Save() {
    // The edited text replaces text_.utf8 first, so the encoder works on it together with the rest
    // of what decoding stored.
    text_.utf8 = editor_->toPlainText().toStdString();
    std::string bytes;
    if (!EncodeKpEditText(text_, bytes)) {
        Tell(this, kKpEditUnstorableText);
        return false;
    }
    if (ReplaceFileContents(path_, bytes) != 0) {
        Tell(this, kKpEditSaveFailedText);
        return false;
    }
    // Only a stored file clears the flag; after a failure it stays set and closing asks again.
    editor_->document()->setModified(false);
    return true;
}

void CKpEditDlg::reject() {
    if (editor_->document()->isModified()) {
        QMessageBox ask(QMessageBox::Question, windowTitle(), QString::fromUtf8(kKpEditAskSaveText),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        ask.button(QMessageBox::Yes)->setText(QStringLiteral("はい"));
        ask.button(QMessageBox::No)->setText(QStringLiteral("いいえ"));
        ask.button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
        int answer = ask.exec();
        // Cancel, or Yes with a failed save, keeps the dialog open with its text; No closes and
        // discards the changes.
        if (answer == QMessageBox::Cancel) return;
        if (answer == QMessageBox::Yes && !Save()) return;
    }
    QDialog::reject();
}

bool CKpEditDlg::Edit(const std::string& name, QWidget* parent) {
    // The KP file is reached as ".kp" beside its ".DAT"; the recorder wrote it
    // as ".KP".
    const std::string path = FindIgnoringCase(name);
    std::string bytes;
    KpEditText text;  // a file that is not there yet: empty, saved with CR LF
    struct stat status;
    // Only ENOENT counts as missing; any other stat failure still goes through reading.
    const bool missing = ::stat(path.c_str(), &status) != 0 && errno == ENOENT;
    if (!missing && !ReadWholeFile(path, bytes)) return false;
    if (!missing && DecodeKpEditText(bytes, text) != KpEditDecode::kOk) {
        Tell(parent, std::string(kKpEditNotShiftJisText) + "\n" + path);
        return false;
    }
    CKpEditDlg dialog(path, std::move(text), parent);
    dialog.exec();
    // True whether or not anything was saved.
    return true;
}

}  // namespace tav::qt
