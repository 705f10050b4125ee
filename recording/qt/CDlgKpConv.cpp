/*
 * Asks how the KP file conversion writes its rows, offering two radio buttons in one group box so
 * only one is checked, with the 10 m mode checked at start. Ask returns kCancelled (0) on Cancel,
 * else the mode of the checked button.
 */
#include "recording/qt/CDlgKpConv.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tav::qt {

CDlgKpConv::CDlgKpConv(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("KPﾌｧｲﾙ変換"));

    auto* group = new QGroupBox(QStringLiteral("変換方式"), this);
    every10m_ = new QRadioButton(QStringLiteral("１０ｍ毎の瞬時値を出力"), group);
    everySample_ = new QRadioButton(QStringLiteral("サンプリング間隔で出力"), group);
    every10m_->setChecked(true);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(every10m_);
    groupLayout->addWidget(everySample_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// Any state other than the sample-interval button being checked counts as kEvery10m.
int CDlgKpConv::mode() const { return everySample_->isChecked() ? kEverySample : kEvery10m; }

int CDlgKpConv::Ask(QWidget* parent) {
    CDlgKpConv dialog(parent);
    // Cancel and Escape both end here as kCancelled.
    if (dialog.exec() != QDialog::Accepted) return kCancelled;
    return dialog.mode();
}

}  // namespace tav::qt
