#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QLineEdit;

namespace tav::qt {

// "データファイル名の変更": the chosen file set's name (read-only) and the new
// name, both up to 120 CP932 bytes. OK accepts only a name a file can take;
// otherwise it says why and the dialog stays open.
class CDlgRename : public QDialog {
    Q_OBJECT

  public:
    explicit CDlgRename(const std::string& oldName, QWidget* parent = nullptr);

    QLineEdit* oldNameEdit() const { return oldName_; }
    QLineEdit* newNameEdit() const { return newName_; }
    // The bytes used of the new name, "n/120".
    QLabel* byteCount() const { return byteCount_; }

    // The new name (UTF-8); valid after the dialog was accepted.
    std::string newName() const;

    void accept() override;

    // Runs the dialog; true and the new name on OK.
    static bool Ask(const std::string& oldName, std::string& newName, QWidget* parent);

  private:
    QLineEdit* oldName_;
    QLineEdit* newName_;
    QLabel* byteCount_;
};

}  // namespace tav::qt
