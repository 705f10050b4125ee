#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace tav::qt {

// "観測情報の設定", the point list: choose the current point, open a point's
// settings ("詳細設定(&S)") or delete it ("削除(&D)").
class CSiteCDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CSiteCDlg(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* detailButton() const { return detail_; }
    QPushButton* deleteButton() const { return delete_; }
    std::string selectedEntry() const;

    // Runs the dialog; true and the selected entry on OK.
    static bool Run(QWidget* parent, std::string& entry);

  private:
    void OnDetail();
    void OnDelete();
    // Puts `entry` in place of the selected line and selects it.
    void ReplaceSelected(const std::string& entry);

    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* detail_;
    QPushButton* delete_;
};

}  // namespace tav::qt
