/*
 * Builds and runs the dialog for one observation point's settings: name, code, output folder and
 * the channel list. The constructor limits each field's CP932 byte length, wires the side buttons,
 * lays out the widgets and fills everything from SiteSettingsOfRecord(). Run calls
 * BeginSiteSettings() before it constructs the dialog, so that display sees the state
 * BeginSiteSettings prepares. OK goes through accept(), which closes only when AcceptSiteSettings
 * takes the typed fields. The detail, sheet and copy buttons change the record through other
 * dialogs, and the detail and copy handlers then redraw from it.
 */
#include "config/qt/CSiteSDlg.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/message_services.h"
#include "base/text_codec.h"
#include "config/field_limits.h"
#include "config/output_folder.h"
#include "config/qt/CSigChDlg.h"
#include "config/qt/CSiteSel.h"
#include "config/qt/field_length_validator.h"
#include "config/qt/settings_sheets.h"
#include "config/site_list.h"

namespace tav::qt {
namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// Turning autoDefault off keeps a focused side button from becoming the dialog's default, so Enter
// in a field does not open the detail, sheet or copy dialogs.
QPushButton* Button(const char* text, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CSiteSDlg::CSiteSDlg(QWidget* parent)
    : QDialog(parent),
      name_(new QLineEdit(this)),
      code_(new QLineEdit(this)),
      folder_(new QLineEdit(this)),
      channels_(new QListWidget(this)),
      browse_(Button("参照", this)),
      detail_(Button("詳細設定(&S)", this)),
      graph_(Button("ｸﾞﾗﾌ画面設定", this)),
      monitor_(Button("ﾓﾆﾀｰ画面設定", this)),
      copy_(Button("ｺﾋﾟｰ", this)) {
    setWindowTitle(QStringLiteral("観測情報の設定"));
    name_->setObjectName(QStringLiteral("name"));
    code_->setObjectName(QStringLiteral("code"));
    folder_->setObjectName(QStringLiteral("folder"));
    channels_->setObjectName(QStringLiteral("channels"));
    // The validators refuse keystrokes that would push a field past its stored byte size. They act
    // only on typing; text set from code is not checked by them.
    LimitFieldBytes(name_, kPointNameBytes);
    LimitFieldBytes(code_, kPointCodeBytes);
    LimitFieldBytes(folder_, kOutputFolderBytes);

    connect(browse_, &QPushButton::clicked, this, &CSiteSDlg::OnBrowse);
    connect(detail_, &QPushButton::clicked, this, &CSiteSDlg::OnDetail);
    connect(copy_, &QPushButton::clicked, this, &CSiteSDlg::OnCopy);
    // Each sheet stores into currentSite only on its own OK, and its result is ignored here. The
    // channel list is not redrawn afterwards.
    connect(graph_, &QPushButton::clicked, this, [this] { RunGraphPageSheet(this); });
    connect(monitor_, &QPushButton::clicked, this, [this] { RunMonitorPageSheet(this); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("OK"));
    cancel_ = buttons->button(QDialogButtonBox::Cancel);
    cancel_->setText(QStringLiteral("キャンセル"));
    // Accepted goes to the overridden accept() so the save check runs. Rejected closes at once
    // without calling AcceptSiteSettings.
    connect(buttons, &QDialogButtonBox::accepted, this, &CSiteSDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* nameRow = new QHBoxLayout;
    // Stretch factors 3 and 1 give the name three quarters of the row's spare width and the code
    // one quarter.
    nameRow->addWidget(name_, 3);
    nameRow->addWidget(code_, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse_);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("観測情報"), nameRow);
    form->addRow(QStringLiteral("ファイル出力先"), folderRow);
    auto* side = new QVBoxLayout;
    for (QPushButton* b : {detail_, graph_, monitor_, copy_}) side->addWidget(b);
    side->addStretch();
    auto* channelRow = new QHBoxLayout;
    channelRow->addWidget(channels_);
    channelRow->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("チャンネル"), this));
    layout->addLayout(channelRow);
    layout->addWidget(buttons);
    resize(480, 520);

    // This runs after every widget exists, because Show fills the fields and the channel list.
    Show(SiteSettingsOfRecord());
}

// Only the three line edits are gathered, converted to UTF-8 std::string. Channel edits reach the
// record through their own dialog.
SiteSettingsFields CSiteSDlg::Typed() const {
    return {name_->text().toStdString(), code_->text().toStdString(),
            folder_->text().toStdString()};
}

void CSiteSDlg::Show(const SiteSettingsFields& fields) {
    name_->setText(Text(fields.name));
    code_->setText(Text(fields.code));
    folder_->setText(Text(fields.folder));
    // Each reload starts with the first channel selected.
    FillChannels(0);
}

void CSiteSDlg::FillChannels(int row) {
    channels_->clear();
    // One line per channel record. The point file holds 28 of these in the codec, so the list and
    // the record line up index for index.
    for (int ch = 0; ch < 28; ++ch) channels_->addItem(Text(ChannelLineText(ch)));
    channels_->setCurrentRow(row);
}

bool CSiteSDlg::Run(QWidget* parent) {
    // This must come before the dialog is built, because the constructor's Show reads the record
    // that it prepares.
    BeginSiteSettings();
    CSiteSDlg dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

void CSiteSDlg::accept() {
    // When AcceptSiteSettings refuses, the dialog stays open with what was typed.
    if (AcceptSiteSettings(Typed())) QDialog::accept();
}

void CSiteSDlg::OnBrowse() {
    // The typed folder is converted to CP932 before it is resolved. The resolved path is where the
    // folder picker opens.
    const QString start =
        QString::fromStdString(ResolvedOutputFolder(Utf8ToCp932(folder_->text().toStdString())));
    const QString chosen = QFileDialog::getExistingDirectory(
        this, QString(), start, QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // An empty result means the picker was cancelled, so the field is left as it was.
    if (chosen.isEmpty()) return;
    // setText bypasses the field's validator, so the chosen path's length has to be checked here.
    if (!FitsField(chosen.toStdString(), kOutputFolderBytes)) {
        ShowError(kFolderTooLongText);
        return;
    }
    folder_->setText(chosen);  // the other fields keep what was typed
}

void CSiteSDlg::OnDetail() {
    const int row = channels_->currentRow();
    // A row of -1 means no channel is selected, so no dialog opens.
    if (row < 0) return;
    // CSigChDlg takes a 1-based channel number and may change it. For example, row 4 passes 5. If
    // OK returns 7, FillChannels(6) selects the seventh line; if cancelled, FillChannels(4) keeps
    // row 4.
    int number = row + 1;
    const bool ok = CSigChDlg::Run(this, number);
    FillChannels((ok ? number : row + 1) - 1);
}

void CSiteSDlg::OnCopy() {
    std::string entry;
    // A cancelled choice or a failed copy leaves the typed fields untouched. After a successful
    // copy, Show reloads them from the record and drops any unsaved typing.
    if (!CSiteSel::Choose(this, entry) || !CopySiteSettings(entry)) return;
    Show(SiteSettingsOfRecord());
}

}  // namespace tav::qt
