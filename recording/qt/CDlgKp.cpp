/*
 * A modal dialog for the driver's KP set. The text field starts with the proposal, and each edit
 * is parsed with ParseKpEntry. value_ keeps the last text that parsed, and OK is enabled only
 * while the current text parses.
 */
#include "recording/qt/CDlgKp.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "recording/kp_entry.h"

namespace tav::qt {

CDlgKp::CDlgKp(double proposal, QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this)), value_(proposal) {
    setWindowTitle(QStringLiteral("KPの設定"));
    edit_->setText(QString::fromStdString(FormatKpEntry(proposal)));
    // Selected so that typing replaces the proposal.
    edit_->selectAll();

    auto* row = new QHBoxLayout;
    row->addWidget(edit_);
    row->addWidget(new QLabel(QStringLiteral("km"), this));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, &CDlgKp::OnTextChanged);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // Sets OK's first state. It must run after ok_ is assigned, which is also why the textChanged
    // connection comes after setText.
    OnTextChanged();
}

void CDlgKp::OnTextChanged() {
    double v = 0;
    bool ok = ParseKpEntry(edit_->text().toStdString(), v);
    if (ok) value_ = v;
    ok_->setEnabled(ok);
}

void CDlgKp::accept() {
    if (!ok_->isEnabled()) return;  // Enter on a text that is not a number
    QDialog::accept();
}

bool CDlgKp::Ask(double proposal, double& value, QWidget* parent) {
    CDlgKp dialog(proposal, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Read only on Accepted, so value is left untouched on Cancel.
    value = dialog.value();
    return true;
}

}  // namespace tav::qt
