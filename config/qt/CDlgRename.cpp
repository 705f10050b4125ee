/*
 * Builds the rename dialog: a read-only line with the old name, an editable copy of it with a byte
 * counter, and OK/Cancel. OK goes through the overridden accept, which checks the typed name with
 * CheckFileSetName. When a fault is found, it shows the fault's message and keeps the dialog open.
 * Ask wraps construction, exec and reading the name.
 */
#include "config/qt/CDlgRename.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/message_services.h"
#include "config/file_set_name.h"
#include "config/qt/cp932_line_edit.h"

namespace tav::qt {
namespace {

// The command renames recorded data files, whose extension is "DAT".
constexpr const char* kDataExtension = "DAT";

}  // namespace

CDlgRename::CDlgRename(const std::string& oldName, QWidget* parent)
    : QDialog(parent),
      oldName_(new QLineEdit(this)),
      newName_(new QLineEdit(this)),
      byteCount_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("データファイル名の変更"));
    oldName_->setReadOnly(true);
    oldName_->setText(QString::fromStdString(oldName));
    // The read-only old name gets the same byte limit but no counter.
    LimitCp932Bytes(oldName_, kFileSetNameBytes);
    newName_->setText(QString::fromStdString(oldName));
    LimitCp932Bytes(newName_, kFileSetNameBytes, byteCount_);
    // Selected so that the first keystroke replaces the whole old name.
    newName_->selectAll();

    auto* newRow = new QHBoxLayout;
    newRow->addWidget(newName_, 1);
    newRow->addWidget(byteCount_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("データファイル名（画像、KP補正ファイル）を変更します。"), this));
    layout->addWidget(oldName_);
    auto* arrow = new QLabel(QStringLiteral("↓"), this);
    arrow->setAlignment(Qt::AlignHCenter);
    layout->addWidget(arrow);
    layout->addLayout(newRow);
    layout->addWidget(buttons);
    newName_->setFocus();
}

std::string CDlgRename::newName() const { return newName_->text().toStdString(); }

void CDlgRename::accept() {
    const std::string name = newName();
    const FileSetNameFault fault = CheckFileSetName(name);
    if (fault != FileSetNameFault::kNone) {
        ShowError(FileSetNameMessage(fault, name, kDataExtension));
        // Focus returns to the new name for correction; QDialog::accept is not reached, so exec
        // keeps running.
        newName_->setFocus();
        return;
    }
    QDialog::accept();
}

bool CDlgRename::Ask(const std::string& oldName, std::string& newName, QWidget* parent) {
    CDlgRename dialog(oldName, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Read after exec returns, while the dialog object still exists; on Cancel the caller's
    // newName is left untouched.
    newName = dialog.newName();
    return true;
}

}  // namespace tav::qt
