/*
 * Edits the GPS port, camera resolution and printer resolution held in systemSettings. The combos
 * are filled from fixed option tables, then set from FillSystemSettingsForm(systemSettings).
 * accept() rebuilds a form from the combos' indices and text, and AcceptSystemSettingsForm decides
 * whether the dialog may close.
 */
#include "config/qt/CSysDlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/option_tables.h"
#include "config/system_settings_form.h"

namespace tav::qt {

CSysDlg::CSysDlg(QWidget* parent)
    : QDialog(parent),
      gpsPort_(new QComboBox(this)),
      camera_(new QComboBox(this)),
      dpi_(new QComboBox(this)) {
    setWindowTitle(QStringLiteral("システム設定"));
    // The lists are filled before any index is set, since setCurrentIndex has nothing to select in
    // an empty combo.
    for (const char* port : kComPortTexts) gpsPort_->addItem(QString::fromUtf8(port));
    for (std::string_view text : kCameraResolutionTexts) {
        camera_->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    // The dpi box takes free text, but NoInsert keeps typed values out of the list. The typed
    // value is read back through currentText.
    dpi_->setEditable(true);
    dpi_->setInsertPolicy(QComboBox::NoInsert);
    for (std::string_view text : kPrinterResolutionTexts) {
        dpi_->addItem(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

    const SystemSettingsForm form = FillSystemSettingsForm(systemSettings);
    // The placeholder shows while no index is current, so a stored port missing from the list
    // still appears as grey text.
    gpsPort_->setPlaceholderText(QString::fromStdString(form.storedGpsPort));
    gpsPort_->setCurrentIndex(form.gpsPort);  // −1: no entry shown
    camera_->setCurrentIndex(form.cameraResolution);
    dpi_->setCurrentText(QString::fromStdString(form.printerDpi));

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("GPS入力設定"), gpsPort_);
    fields->addRow(QStringLiteral("PCカメラ解像度"), camera_);
    fields->addRow(QStringLiteral("プリンタの解像度(dpi)"), dpi_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);
}

void CSysDlg::accept() {
    SystemSettingsForm form;
    // When no port is selected, -1 is passed on to the form.
    form.gpsPort = gpsPort_->currentIndex();
    form.cameraResolution = camera_->currentIndex();
    form.printerDpi = dpi_->currentText().toStdString();
    if (!AcceptSystemSettingsForm(form)) return;  // told why; stays open
    QDialog::accept();
}

bool CSysDlg::Edit(QWidget* parent) {
    // All loading happens in the constructor, so each call shows systemSettings as it is at that
    // moment.
    CSysDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace tav::qt
