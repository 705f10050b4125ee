/*
 * Builds the monitor screen dialog as kMonitorPages tabs. Each tab holds a pair of radio buttons
 * for the page kind, kMonitorSlots value lists in a two-column grid and kMonitorTrends trend lists
 * in a group box. All of them are filled from the record's stored page form, and every list offers
 * the same monitor slot entries. form reads the controls back into a MonitorPageForm.
 */
#include "config/qt/CMonPg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/channel_choice_list.h"
#include "config/qt/sheet_lists.h"

namespace tav::qt {

CMonPg::CMonPg(const SiteRecord& site, QWidget* parent)
    : QDialog(parent), pages_(new QTabWidget(this)) {
    setWindowTitle(QStringLiteral("ﾓﾆﾀｰ画面設定"));
    const std::vector<std::string> entries = MonitorSlotEntries(site);
    const MonitorPageForm form = FillMonitorPageForm(site);
    for (int p = 0; p < kMonitorPages; ++p) {
        const MonitorPageForm::Page& stored = form.pages[p];
        auto* page = new QWidget(pages_);
        page->setObjectName(QStringLiteral("CMonPg%1").arg(p + 1));

        numeric_[p] = new QRadioButton(QStringLiteral("数値ﾊﾟﾈﾙ表示"), page);
        graph_[p] = new QRadioButton(QStringLiteral("ｸﾞﾗﾌﾊﾟﾈﾙ表示"), page);
        (stored.graphPanel ? graph_[p] : numeric_[p])->setChecked(true);
        auto* kind = new QHBoxLayout;
        kind->addWidget(numeric_[p]);
        kind->addWidget(graph_[p]);

        auto* panels = new QGridLayout;
        for (int s = 0; s < kMonitorSlots; ++s) {
            slots_[p][s] = MakeChoiceList(entries, stored.panels[s], page);
            // Slots 0..4 go to grid columns 0–1 and slots 5..9 to columns 2–3, each at row s % 5;
            // e.g. slot 7 lands in row 2, with its label "8" in column 2.
            const int column = s < 5 ? 0 : 2;
            panels->addWidget(new QLabel(QString::number(s + 1), page), s % 5, column);
            panels->addWidget(slots_[p][s], s % 5, column + 1);
        }

        auto* trendBox = new QGroupBox(QStringLiteral("ｸﾞﾗﾌ"), page);
        auto* trendRows = new QVBoxLayout(trendBox);
        for (int t = 0; t < kMonitorTrends; ++t) {
            // The trend lists are parented to the group box rather than the page, so they sit
            // inside its frame.
            trends_[p][t] = MakeChoiceList(entries, stored.trends[t], trendBox);
            trendRows->addWidget(trends_[p][t]);
        }

        auto* column = new QVBoxLayout(page);
        column->addLayout(kind);
        column->addLayout(panels);
        column->addWidget(trendBox);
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

MonitorPageForm CMonPg::form() const {
    MonitorPageForm form;
    for (int p = 0; p < kMonitorPages; ++p) {
        MonitorPageForm::Page& page = form.pages[p];
        // Only the graph button is read; with the numeric button checked it is unchecked, giving
        // false.
        page.graphPanel = graph_[p]->isChecked();
        for (int s = 0; s < kMonitorSlots; ++s) page.panels[s] = slots_[p][s]->currentIndex();
        for (int t = 0; t < kMonitorTrends; ++t) page.trends[t] = trends_[p][t]->currentIndex();
    }
    return form;
}

}  // namespace tav::qt
