/*
 * Shows the point list for choosing one entry, and defines two helpers that other point dialogs
 * also use. The constructor fills the list through FillPointList with CurrentSiteEntry() selected.
 * OK or a double-click accepts, and Choose then hands back the selected text.
 */
#include "config/qt/CSiteSel.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/point_list.h"
#include "config/site_list.h"

namespace tav::qt {

void FillPointList(QListWidget* list, const std::string& current) {
    list->clear();
    // Sorting is on before items are added, so each entry lands in sorted order rather than in
    // slot order.
    list->setSortingEnabled(true);
    for (const std::string& text : SiteEntryTexts()) {
        list->addItem(QString::fromStdString(text));
    }
    // The current entry is matched by exact text. With no match nothing is selected; with
    // duplicate texts the first found is used.
    const auto found = list->findItems(QString::fromStdString(current), Qt::MatchExactly);
    if (!found.isEmpty()) list->setCurrentItem(found.front());
}

std::string SelectedPointEntry(const QListWidget* list) {
    const auto selected = list->selectedItems();
    // Only the first selected item is read, and no selection gives an empty string.
    return selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
}

CSiteSel::CSiteSel(QWidget* parent) : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("観測地点の選択"));
    // The disabled button acts only as a column heading above the list.
    auto* heading = new QPushButton(QStringLiteral("観測地点名"), this);
    heading->setEnabled(false);
    list_->setObjectName(QStringLiteral("points"));
    FillPointList(list_, CurrentSiteEntry());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // A double-click accepts the dialog just like OK.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(320, 360);
}

std::string CSiteSel::selectedEntry() const { return SelectedPointEntry(list_); }

bool CSiteSel::Choose(QWidget* parent, std::string& entry) {
    CSiteSel dialog(parent);
    // On cancel the entry is left unchanged. On OK it may still be empty if no item was selected.
    if (dialog.exec() != QDialog::Accepted) return false;
    entry = dialog.selectedEntry();
    return true;
}

}  // namespace tav::qt
