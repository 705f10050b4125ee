/*
 * Builds the version dialog from an AboutInfo. The splash picture sits on the left, and the
 * version in bold sits above three labelled values, with a single OK button below. The
 * one-argument constructor reads the info itself, while the other takes it as given. The value
 * labels are kept as members and exposed through the accessors.
 */
#include "shell/qt/CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/qt/CSplashWnd.h"

namespace tav::qt {

// Delegates to the two-argument constructor, so both paths build the same layout.
CAboutDlg::CAboutDlg(QWidget* parent) : CAboutDlg(ReadAboutInfo(), parent) {}

CAboutDlg::CAboutDlg(const AboutInfo& info, QWidget* parent)
    : QDialog(parent),
      memory_(new QLabel(QString::fromStdString(info.totalMemory), this)),
      freeSpace_(new QLabel(QString::fromStdString(info.freeSpace), this)),
      programTime_(new QLabel(QString::fromStdString(info.programTime), this)),
      version_(new QLabel(QString::fromStdString(info.version), this)) {
    setWindowTitle(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));

    auto* picture = new QLabel(this);
    // The splash picture is scaled to 160 pixels wide with its aspect ratio kept.
    picture->setPixmap(CSplashWnd::DrawPicture().scaledToWidth(160, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignTop);

    QFont bold = version_->font();
    bold.setBold(true);
    version_->setFont(bold);
    // The values can be selected with the mouse for copying, but not edited.
    for (QLabel* value : {memory_, freeSpace_, programTime_, version_}) {
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }

    auto* values = new QFormLayout;
    // A row with no label spans the whole form, so the version reads as a heading.
    values->addRow(version_);
    values->addRow(QStringLiteral("物理メモリ:"), memory_);
    values->addRow(QStringLiteral("ディスク空き容量:"), freeSpace_);
    values->addRow(QStringLiteral("プログラム更新日時:"), programTime_);

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(values, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog's size is fixed to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace tav::qt
