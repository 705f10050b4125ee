/*
 * Builds the point list dialog: a disabled heading button, the point entries filled by
 * FillPointList, and detail and delete buttons beside them. Both buttons first check the lock with
 * PointPasswordRefused and turn the selected entry into a slot. They stop when the entry names no
 * slot, otherwise call the point_list functions and rewrite the selected row with the slot's text
 * afterwards. Run returns the entry selected when OK closes the dialog.
 */
#include "config/qt/CSiteCDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/point_list.h"
#include "config/qt/CSiteSDlg.h"
#include "config/qt/CSiteSel.h"
#include "config/site_list.h"

namespace tav::qt {

CSiteCDlg::CSiteCDlg(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("観測情報の設定"));
    auto* heading = new QPushButton(QStringLiteral("観測情報名"), this);
    // Disabled so that the heading keeps a button's look but never reacts.
    heading->setEnabled(false);
    list_->setObjectName(QStringLiteral("points"));
    FillPointList(list_, CurrentSiteEntry());

    detail_ = new QPushButton(QStringLiteral("詳細設定(&S)"), this);
    delete_ = new QPushButton(QStringLiteral("削除(&D)"), this);
    for (QPushButton* b : {detail_, delete_}) b->setAutoDefault(false);
    connect(detail_, &QPushButton::clicked, this, &CSiteCDlg::OnDetail);
    connect(delete_, &QPushButton::clicked, this, &CSiteCDlg::OnDelete);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* side = new QVBoxLayout;
    side->addWidget(detail_);
    side->addWidget(delete_);
    side->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list_);
    row->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(row);
    layout->addWidget(buttons);
    resize(400, 380);
}

std::string CSiteCDlg::selectedEntry() const { return SelectedPointEntry(list_); }

void CSiteCDlg::ReplaceSelected(const std::string& entry) {
    QListWidgetItem* item = list_->currentItem();
    if (item == nullptr) return;
    item->setText(QString::fromStdString(entry));
    // The same row is made current again so selectedEntry reads the new text.
    list_->setCurrentItem(item);
}

void CSiteCDlg::OnDetail() {
    if (PointPasswordRefused()) return;
    const int slot = SiteSlotOfEntry(selectedEntry());
    if (slot < 0) return;
    // The settings dialog runs with the chosen slot current, and the row then shows the text the
    // slot has after editing.
    ReplaceSelected(EditPointSettings(slot, [this] { CSiteSDlg::Run(this); }));
}

void CSiteCDlg::OnDelete() {
    if (PointPasswordRefused()) return;
    const int slot = SiteSlotOfEntry(selectedEntry());
    if (slot < 0) return;
    DeletePoint(slot);
    // Refreshed whether the delete succeeded or not, so the row shows the slot as it now stands.
    ReplaceSelected(SiteEntryText(slot));
}

bool CSiteCDlg::Run(QWidget* parent, std::string& entry) {
    CSiteCDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.selectedEntry();
    return true;
}

}  // namespace tav::qt
