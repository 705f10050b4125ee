/*
 * Builds the shared dialog of the time and KP graphs from a GraphDialogForm filled for the page
 * and the current site, and writes the edited form back. The constructor fills the widgets from
 * opened_. Form() copies opened_ and overwrites only the editable texts, so fields the dialog does
 * not edit pass through unchanged. Redraw, print and copy apply the form to currentSite and close
 * with their own result code, save writes the form and leaves the dialog open, and cancel closes
 * without applying.
 */
#include "review/qt/graph_dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/qt/cp932_line_edit.h"
#include "config/site_record.h"

namespace tav::qt {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QLineEdit* TextEdit(QWidget* parent, const std::string& text) {
    auto* edit = new QLineEdit(Q(text), parent);
    // Header and footer texts are limited by their CP932 byte length, kGraphTextBytes, not by
    // character count.
    LimitCp932Bytes(edit, kGraphTextBytes);
    return edit;
}

}  // namespace

GraphDialog::GraphDialog(GraphKind kind, int page, QWidget* parent)
    : QDialog(parent), kind_(kind), opened_(FillGraphDialogForm(kind, page, currentSite)) {
    setWindowTitle(QStringLiteral("KPｸﾞﾗﾌ表示"));
    auto* texts = new QGridLayout;
    texts->addWidget(new QLabel(QStringLiteral("ﾍｯﾀﾞｰ"), this), 0, 0);
    // Footers start at row 2, under the two header rows.
    texts->addWidget(new QLabel(QStringLiteral("ﾌｯﾀｰ"), this), 2, 0);
    for (int line = 0; line < 2; ++line) {
        headers_[line] = TextEdit(this, opened_.headers[line]);
        footers_[line] = TextEdit(this, opened_.footers[line]);
        texts->addWidget(headers_[line], line, 1);
        texts->addWidget(footers_[line], 2 + line, 1);
    }

    auto* scales = new QGridLayout;
    scales->addWidget(new QLabel(QStringLiteral("最小値"), this), 0, 1);
    scales->addWidget(new QLabel(QStringLiteral("最大値"), this), 0, 2);
    for (int g = 0; g < kGraphsPerPage; ++g) {
        // A negative channel means no curve in that slot: its name still shows, but its limits are
        // disabled and Form() passes them on as opened.
        const bool drawn = opened_.channels[g] >= 0;
        names_[g] = new QLineEdit(Q(opened_.names[g]), this);
        // Names are shown but never edited, and Form() does not read them back.
        names_[g]->setReadOnly(true);
        minimums_[g] = new QLineEdit(Q(opened_.minimums[g]), this);
        maximums_[g] = new QLineEdit(Q(opened_.maximums[g]), this);
        minimums_[g]->setEnabled(drawn);
        maximums_[g]->setEnabled(drawn);
        scales->addWidget(names_[g], g + 1, 0);
        scales->addWidget(minimums_[g], g + 1, 1);
        scales->addWidget(maximums_[g], g + 1, 2);
    }

    auto* range = new QHBoxLayout;
    start_ = new QLineEdit(Q(opened_.start), this);
    end_ = new QLineEdit(Q(opened_.end), this);
    range->addWidget(start_);
    range->addWidget(new QLabel(QStringLiteral("～"), this));
    range->addWidget(end_);
    // The Km unit label appears only in the KP graph's dialog.
    if (kind == GraphKind::Kp) range->addWidget(new QLabel(QStringLiteral("Km"), this));

    auto* buttons = new QHBoxLayout;
    redraw_ = new QPushButton(QStringLiteral("再描画"), this);
    print_ = new QPushButton(QStringLiteral("印刷"), this);
    save_ = new QPushButton(QStringLiteral("保存"), this);
    buttons->addWidget(redraw_);
    buttons->addWidget(print_);
    buttons->addWidget(save_);
    if (kind == GraphKind::Kp) {
        copy_ = new QPushButton(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞへCOPY"), this);
        buttons->addWidget(copy_);
        // Only the KP dialog creates copy_; in the time graph's dialog it stays null.
        connect(copy_, &QPushButton::clicked, this, [this] { ApplyAndClose(kGraphCopyResult); });
    }
    cancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    buttons->addWidget(cancel_);
    // Redraw is the default button, so Enter in a field applies the form and closes with
    // kGraphRedrawResult.
    redraw_->setDefault(true);
    connect(redraw_, &QPushButton::clicked, this, [this] { ApplyAndClose(kGraphRedrawResult); });
    connect(print_, &QPushButton::clicked, this, [this] { ApplyAndClose(kGraphPrintResult); });
    // Save writes the current fields without applying them to the site and without closing the
    // dialog.
    connect(save_, &QPushButton::clicked, this, [this] { SaveGraphDialogForm(Form(), kind_); });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(scales);
    layout->addLayout(range);
    layout->addLayout(buttons);
}

GraphDialogForm GraphDialog::Form() const {
    // Starting from opened_ keeps the channels, names and every other field the widgets do not
    // edit.
    GraphDialogForm form = opened_;
    for (int line = 0; line < 2; ++line) {
        form.headers[line] = headers_[line]->text().toStdString();
        form.footers[line] = footers_[line]->text().toStdString();
    }
    for (int g = 0; g < kGraphsPerPage; ++g) {
        form.minimums[g] = minimums_[g]->text().toStdString();
        form.maximums[g] = maximums_[g]->text().toStdString();
    }
    form.start = start_->text().toStdString();
    form.end = end_->text().toStdString();
    return form;
}

void GraphDialog::ApplyAndClose(int result) {
    // The form is applied before done(), so the site is already updated when the caller sees the
    // result.
    ApplyGraphDialogForm(Form(), kind_, currentSite);
    done(result);
}

}  // namespace tav::qt
