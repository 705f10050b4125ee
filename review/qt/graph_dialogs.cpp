#include "review/qt/graph_dialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QVBoxLayout>

#include "config/qt/cp932_line_edit.h"
#include "review/graph_texts.h"

namespace tav::qt {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }
std::string Utf8(const QLineEdit* edit) { return edit->text().toStdString(); }

QLineEdit* TextLine(const std::string& text, QWidget* parent) {
    auto* edit = new QLineEdit(Text(text), parent);
    LimitCp932Bytes(edit, kGraphTextBytes);
    edit->setMinimumWidth(420);
    return edit;
}

QLineEdit* ScaleField(const std::string& text, bool enabled, QWidget* parent) {
    auto* edit = new QLineEdit(Text(text), parent);
    edit->setValidator(new QIntValidator(-32768, 32767, edit));
    edit->setEnabled(enabled);
    edit->setMaximumWidth(80);
    return edit;
}

}  // namespace

GraphDialog::GraphDialog(bool kpGraph, const GraphForm& form, Save save, QWidget* parent)
    : QDialog(parent), shown_(form), saveForm_(std::move(save)) {
    setWindowTitle(QStringLiteral("KPｸﾞﾗﾌ表示"));
    auto* column = new QVBoxLayout(this);

    auto* texts = new QGroupBox(this);
    auto* textGrid = new QGridLayout(texts);
    textGrid->addWidget(new QLabel(QStringLiteral("ﾍｯﾀﾞｰ"), texts), 0, 0);
    textGrid->addWidget(new QLabel(QStringLiteral("ﾌｯﾀｰ"), texts), 2, 0);
    headers_ = {TextLine(form.header1, texts), TextLine(form.header2, texts)};
    footers_ = {TextLine(form.footer1, texts), TextLine(form.footer2, texts)};
    for (int i = 0; i < 2; ++i) {
        textGrid->addWidget(headers_[i], i, 1);
        textGrid->addWidget(footers_[i], 2 + i, 1);
    }
    column->addWidget(texts);

    auto* scales = new QGroupBox(this);
    auto* scaleGrid = new QGridLayout(scales);
    scaleGrid->addWidget(new QLabel(QStringLiteral("最小値"), scales), 0, 1);
    scaleGrid->addWidget(new QLabel(QStringLiteral("最大値"), scales), 0, 2);
    for (int row = 0; row < 3; ++row) {
        const GraphScaleRow& r = form.rows[row];
        const bool drawn = r.channel >= 0;
        names_[row] = new QLabel(Text(r.name), scales);
        minimums_[row] = ScaleField(r.minimum, drawn, scales);
        maximums_[row] = ScaleField(r.maximum, drawn, scales);
        scaleGrid->addWidget(names_[row], row + 1, 0);
        scaleGrid->addWidget(minimums_[row], row + 1, 1);
        scaleGrid->addWidget(maximums_[row], row + 1, 2);
    }
    column->addWidget(scales);

    auto* range = new QHBoxLayout;
    range->addWidget(
        new QLabel(kpGraph ? QStringLiteral("区間(Km)") : QStringLiteral("時間"), this));
    start_ = new QLineEdit(Text(form.start), this);
    end_ = new QLineEdit(Text(form.end), this);
    start_->setMaximumWidth(80);
    end_->setMaximumWidth(80);
    if (!kpGraph) {
        start_->setInputMask(QStringLiteral("99:99"));
        end_->setInputMask(QStringLiteral("99:99"));
    }
    range->addWidget(start_);
    range->addWidget(new QLabel(QStringLiteral("～"), this));
    range->addWidget(end_);
    range->addStretch();
    column->addLayout(range);

    auto* buttons = new QHBoxLayout;
    redraw_ = new QPushButton(QStringLiteral("再描画"), this);
    print_ = new QPushButton(QStringLiteral("印刷"), this);
    save_ = new QPushButton(QStringLiteral("保存"), this);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    redraw_->setDefault(true);
    buttons->addWidget(redraw_);
    buttons->addWidget(print_);
    if (kpGraph) {
        copy_ = new QPushButton(QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞへCOPY"), this);
        buttons->addWidget(copy_);
        connect(copy_, &QPushButton::clicked, this, [this] { done(1133); });
    }
    buttons->addWidget(save_);
    buttons->addWidget(cancel);
    column->addLayout(buttons);

    connect(redraw_, &QPushButton::clicked, this, [this] { done(1); });
    connect(print_, &QPushButton::clicked, this, [this] { done(3); });
    connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
    connect(save_, &QPushButton::clicked, this, [this] {
        if (saveForm_) saveForm_(this->form());
    });
}

QPushButton* GraphDialog::button(int result) const {
    switch (result) {
        case 1:
            return redraw_;
        case 3:
            return print_;
        case 1133:
            return copy_;
        default:
            return nullptr;
    }
}

GraphForm GraphDialog::form() const {
    GraphForm form = shown_;
    form.header1 = Utf8(headers_[0]);
    form.header2 = Utf8(headers_[1]);
    form.footer1 = Utf8(footers_[0]);
    form.footer2 = Utf8(footers_[1]);
    for (int row = 0; row < 3; ++row) {
        form.rows[row].minimum = Utf8(minimums_[row]);
        form.rows[row].maximum = Utf8(maximums_[row]);
    }
    form.start = Utf8(start_);
    form.end = Utf8(end_);
    return form;
}

int GraphDialog::Run(bool kpGraph, GraphForm& form, const Save& save, QWidget* parent) {
    std::unique_ptr<GraphDialog> dialog;
    if (kpGraph) {
        dialog = std::make_unique<CDlgKpGrp>(form, save, parent);
    } else {
        dialog = std::make_unique<CDlgTmGrp>(form, save, parent);
    }
    const int result = dialog->exec();
    if (result != 0) form = dialog->form();
    return result;
}

}  // namespace tav::qt
