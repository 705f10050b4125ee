/*
 * A modal dialog for choosing the first and last record of a list print. Two spin boxes hold
 * record numbers counted from 1, and each change refreshes the labels beside them with the time
 * column of that record; range() converts back to counting from 0. accept() runs CheckPrintRange
 * against the store's count and keeps the dialog open on a fault, so Ask hands back a range only
 * after it has passed. The dialog holds a reference to the store, which must outlive it.
 */
#include "review/qt/CPrintRangeDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/message_services.h"
#include "review/data_list.h"

namespace tav::qt {

CPrintRangeDlg::CPrintRangeDlg(const RecordStore& store, const PrintRange& proposal,
                               QWidget* parent)
    : QDialog(parent),
      store_(store),
      first_(new QSpinBox(this)),
      last_(new QSpinBox(this)),
      firstTime_(new QLabel(this)),
      lastTime_(new QLabel(this)) {
    setWindowTitle(QString::fromUtf8(kPrintRangeTitle));
    const int count = store.Count();
    for (QSpinBox* box : {first_, last_}) {
        // With no records both boxes are limited to 0, so range() yields first = last = −1, which
        // CheckPrintRange reports as outside.
        box->setRange(count > 0 ? 1 : 0, count);
        box->setAccelerated(true);
    }
    // QSpinBox clamps a value outside its range, so an empty proposal (last −1) shows as the box's
    // minimum.
    first_->setValue(proposal.first + 1);
    last_->setValue(proposal.last + 1);
    // Called once here because the values above were set before the connections below, and the
    // labels would otherwise stay empty until the first change.
    ShowTimes();
    connect(first_, &QSpinBox::valueChanged, this, &CPrintRangeDlg::ShowTimes);
    connect(last_, &QSpinBox::valueChanged, this, &CPrintRangeDlg::ShowTimes);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("開始レコード"), this), 0, 0);
    grid->addWidget(first_, 0, 1);
    grid->addWidget(firstTime_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("終了レコード"), this), 1, 0);
    grid->addWidget(last_, 1, 1);
    grid->addWidget(lastTime_, 1, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("印刷するレコードの範囲を指定してください。（全%1レコード）").arg(count),
        this));
    layout->addLayout(grid);
    layout->addWidget(buttons);
    first_->setFocus();
}

// Both values are shifted back by one to count from 0.
PrintRange CPrintRangeDlg::range() const { return {first_->value() - 1, last_->value() - 1}; }

void CPrintRangeDlg::ShowTimes() {
    const PrintRange r = range();
    // Column 0 of the data list, the time stamp, for each end of the range.
    firstTime_->setText(QString::fromStdString(DataListCell(store_, r.first, 0)));
    lastTime_->setText(QString::fromStdString(DataListCell(store_, r.last, 0)));
}

void CPrintRangeDlg::accept() {
    const PrintRangeFault fault = CheckPrintRange(range(), store_.Count());
    if (fault != PrintRangeFault::kNone) {
        ShowError(PrintRangeMessage(fault));
        // Focus returns to the first box so the range can be corrected at once.
        first_->setFocus();
        return;
    }
    QDialog::accept();
}

bool CPrintRangeDlg::Ask(const RecordStore& store, PrintRange& range, QWidget* parent) {
    CPrintRangeDlg dialog(store, range, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    // The caller's range is written only on OK; on cancel it is left untouched.
    range = dialog.range();
    return true;
}

}  // namespace tav::qt
