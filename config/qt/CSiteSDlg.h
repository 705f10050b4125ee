#pragma once

#include <QDialog>

#include "config/site_settings.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace tav::qt {

// "観測情報の設定", one point's settings: name, code, output folder and the
// channel list, with the channel detail, the graph and monitor sheets and
// the copy from another point. Works on the current record; OK saves it.
class CSiteSDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CSiteSDlg(QWidget* parent = nullptr);

    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* codeEdit() const { return code_; }
    QLineEdit* folderEdit() const { return folder_; }
    QListWidget* channelList() const { return channels_; }
    QPushButton* browseButton() const { return browse_; }
    QPushButton* detailButton() const { return detail_; }
    QPushButton* graphButton() const { return graph_; }
    QPushButton* monitorButton() const { return monitor_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Loads the current point (defaults when that fails) and runs the
    // dialog; true when it was closed with OK (the point saved).
    static bool Run(QWidget* parent);

    void accept() override;

  private:
    SiteSettingsFields Typed() const;
    void Show(const SiteSettingsFields& fields);
    // Rebuilds the channel list with line `row` selected.
    void FillChannels(int row);
    void OnBrowse();
    void OnDetail();
    void OnCopy();

    QLineEdit* name_;
    QLineEdit* code_;
    QLineEdit* folder_;
    QListWidget* channels_;
    QPushButton* browse_;
    QPushButton* detail_;
    QPushButton* graph_;
    QPushButton* monitor_;
    QPushButton* copy_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace tav::qt
