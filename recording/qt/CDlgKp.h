#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace tav::qt {

// "KPの設定": the KP in km, proposed by the KP set command. OK stays
// disabled while the text is not a number.
class CDlgKp : public QDialog {
    Q_OBJECT

  public:
    CDlgKp(double proposal, QWidget* parent = nullptr);

    // The entered KP; valid after the dialog was accepted.
    double value() const { return value_; }

    QLineEdit* edit() const { return edit_; }
    QPushButton* okButton() const { return ok_; }

    // Runs the dialog; true and the entered value on OK.
    static bool Ask(double proposal, double& value, QWidget* parent);

    void accept() override;

  private:
    void OnTextChanged();

    QLineEdit* edit_;
    QPushButton* ok_;
    double value_;
};

}  // namespace tav::qt
