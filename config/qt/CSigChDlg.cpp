/*
 * Shows one channel's fields at a time through a ChannelDetailWalk, which holds the channel number
 * and the stored fields. The dialog copies them into its controls in Show and back out in Typed.
 * Next and previous hand the typed fields and a step of ±1 to the walk, and the controls are
 * redrawn only when it moves. OK hands them to the walk's Accept and closes only when that
 * succeeds. The measurement list is enabled only where MeasurementModeOffered allows it for the
 * shown number.
 */
#include "config/qt/CSigChDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/field_limits.h"
#include "config/option_tables.h"
#include "config/qt/field_length_validator.h"

namespace tav::qt {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

template <std::size_t N>
QComboBox* List(const std::array<std::string_view, N>& texts, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (std::string_view text : texts) {
        list->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    return list;
}

}  // namespace

CSigChDlg::CSigChDlg(int number, QWidget* parent)
    : QDialog(parent),
      walk_(number),
      number_(new QLineEdit(this)),
      connected_(new QLineEdit(this)),
      name_(new QLineEdit(this)),
      a_(new QLineEdit(this)),
      b_(new QLineEdit(this)),
      format_(List(kChannelFormatTexts, this)),
      unit_(new QLineEdit(this)),
      maximum_(new QLineEdit(this)),
      minimum_(new QLineEdit(this)),
      conversion_(List(kConversionModeTexts, this)),
      upper_(new QLineEdit(this)),
      lower_(new QLineEdit(this)),
      measurement_(List(kMeasurementModeTexts, this)),
      kpMethod_(List(kKpMethodTexts, this)),
      next_(new QPushButton(QStringLiteral("次へ(&N)"), this)),
      previous_(new QPushButton(QStringLiteral("前へ(&B)"), this)) {
    setWindowTitle(QStringLiteral("チャンネルの詳細設定"));
    number_->setReadOnly(true);
    LimitFieldBytes(name_, kElementNameBytes);
    LimitFieldBytes(unit_, kUnitBytes);
    // Off so that Enter pressed while one of these has focus goes to the dialog's default button
    // instead of stepping channels.
    for (QPushButton* b : {next_, previous_}) b->setAutoDefault(false);
    connect(next_, &QPushButton::clicked, this, [this] { Move(+1); });
    connect(previous_, &QPushButton::clicked, this, [this] { Move(-1); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("キャンセル"));
    // Routed to the override so the walk receives the typed fields before the dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSigChDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("チャンネル番号"), number_);
    form->addRow(QStringLiteral("- 接続先チャンネル"), connected_);
    form->addRow(QStringLiteral("要素名"), name_);
    form->addRow(QStringLiteral("係数ａ"), a_);
    form->addRow(QStringLiteral("係数b"), b_);
    form->addRow(QStringLiteral("出力形式"), format_);
    form->addRow(QStringLiteral("単位"), unit_);
    form->addRow(QStringLiteral("最大値"), maximum_);
    form->addRow(QStringLiteral("最小値"), minimum_);
    form->addRow(QStringLiteral("変換モード"), conversion_);
    form->addRow(QStringLiteral("上限値"), upper_);
    form->addRow(QStringLiteral("下限値"), lower_);
    form->addRow(QStringLiteral("測定モード"), measurement_);
    form->addRow(QStringLiteral("ＫＰ変換処理"), kpMethod_);
    auto* walkRow = new QHBoxLayout;
    walkRow->addWidget(previous_);
    walkRow->addWidget(next_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(walkRow);
    layout->addWidget(buttons);
    // Fills the controls for the starting channel once every widget exists.
    Show();
}

ChannelFields CSigChDlg::Typed() const {
    ChannelFields f;
    f.connected = connected_->text().toStdString();
    f.name = name_->text().toStdString();
    f.a = a_->text().toStdString();
    f.b = b_->text().toStdString();
    // Drop-down fields are taken as list positions, the same form Show writes back with
    // setCurrentIndex.
    f.outputFormat = format_->currentIndex();
    f.unit = unit_->text().toStdString();
    f.maximum = maximum_->text().toStdString();
    f.minimum = minimum_->text().toStdString();
    f.conversionMode = conversion_->currentIndex();
    f.upperLimit = upper_->text().toStdString();
    f.lowerLimit = lower_->text().toStdString();
    f.measurementMode = measurement_->currentIndex();
    f.kpMethod = kpMethod_->currentIndex();
    return f;
}

void CSigChDlg::Show() {
    const ChannelFields& f = walk_.shown();
    number_->setText(QString::number(walk_.number()));
    connected_->setText(Text(f.connected));
    name_->setText(Text(f.name));
    a_->setText(Text(f.a));
    b_->setText(Text(f.b));
    format_->setCurrentIndex(f.outputFormat);
    unit_->setText(Text(f.unit));
    maximum_->setText(Text(f.maximum));
    minimum_->setText(Text(f.minimum));
    conversion_->setCurrentIndex(f.conversionMode);
    upper_->setText(Text(f.upperLimit));
    lower_->setText(Text(f.lowerLimit));
    measurement_->setCurrentIndex(f.measurementMode);
    kpMethod_->setCurrentIndex(f.kpMethod);
    // Set on every Show, since moving to another channel can switch the list on or off.
    measurement_->setEnabled(MeasurementModeOffered(walk_.number()));
}

void CSigChDlg::Move(int step) {
    // Typed is read before the walk changes channel, so the fields of the channel being left go to
    // the walk; when Move refuses, the controls keep what was typed.
    if (walk_.Move(Typed(), step)) Show();
}

void CSigChDlg::accept() {
    // A refused Accept leaves the dialog open with the typed fields in place.
    if (walk_.Accept(Typed())) QDialog::accept();
}

bool CSigChDlg::Run(QWidget* parent, int& number) {
    CSigChDlg dialog(number, parent);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Read whether or not OK was pressed, so after Cancel number still names the channel shown
    // last.
    number = dialog.number();
    return ok;
}

}  // namespace tav::qt
