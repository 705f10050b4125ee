/*
 * Builds the graph screen dialog as kGraphPages tabs of kGraphsPerPage channel lists. Every list
 * offers the same slot entries taken from the record and starts on the stored choice. form reads
 * the lists back by their current positions. The record is read only in the constructor, so the
 * dialog itself writes nothing back.
 */
#include "config/qt/CGrpPg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/channel_choice_list.h"
#include "config/qt/sheet_lists.h"

namespace tav::qt {

CGrpPg::CGrpPg(const SiteRecord& site, QWidget* parent)
    : QDialog(parent), pages_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("ｸﾞﾗﾌ画面設定"));
    const std::vector<std::string> entries = GraphSlotEntries(site);
    const GraphPageForm form = FillGraphPageForm(site);
    for (int p = 0; p < kGraphPages; ++p) {
        auto* page = new QWidget(pages_);
        // Object names CGrpPg1.. count from 1 while p counts from 0.
        page->setObjectName(QStringLiteral("CGrpPg%1").arg(p + 1));
        auto* rows = new QFormLayout(page);
        for (int g = 0; g < kGraphsPerPage; ++g) {
            lists_[p][g] = MakeChoiceList(entries, form.graphs[p][g], page);
            rows->addRow(QStringLiteral("ｸﾞﾗﾌ%1").arg(g + 1), lists_[p][g]);
        }
        pages_->addTab(page, QStringLiteral("ﾍﾟｰｼﾞ%1").arg(p + 1));
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addWidget(buttons);
}

GraphPageForm CGrpPg::form() const {
    GraphPageForm form;
    for (int p = 0; p < kGraphPages; ++p) {
        // A list showing no entry gives −1 here, the same value as kNoEntry in list_choice.h.
        for (int g = 0; g < kGraphsPerPage; ++g) form.graphs[p][g] = lists_[p][g]->currentIndex();
    }
    return form;
}

}  // namespace tav::qt
