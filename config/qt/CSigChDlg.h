#pragma once

#include <QDialog>

#include "config/channel_detail.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tav::qt {

// "チャンネルの詳細設定": one channel of the current record, with "次へ(&N)"
// and "前へ(&B)" to the neighbours. Channels left by those buttons are
// stored at once; OK stores the channel shown last, Cancel does not.
class CSigChDlg : public QDialog {
    Q_OBJECT

  public:
    CSigChDlg(int number, QWidget* parent = nullptr);

    int number() const { return walk_.number(); }

    QLineEdit* numberEdit() const { return number_; }
    QLineEdit* connectedEdit() const { return connected_; }
    QLineEdit* nameEdit() const { return name_; }
    QLineEdit* aEdit() const { return a_; }
    QLineEdit* bEdit() const { return b_; }
    QComboBox* formatList() const { return format_; }
    QLineEdit* unitEdit() const { return unit_; }
    QLineEdit* maximumEdit() const { return maximum_; }
    QLineEdit* minimumEdit() const { return minimum_; }
    QComboBox* conversionList() const { return conversion_; }
    QLineEdit* upperEdit() const { return upper_; }
    QLineEdit* lowerEdit() const { return lower_; }
    QComboBox* measurementList() const { return measurement_; }
    QComboBox* kpMethodList() const { return kpMethod_; }
    QPushButton* nextButton() const { return next_; }
    QPushButton* previousButton() const { return previous_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Runs the dialog on channel `number` (1..28); true on OK, with the
    // number of the channel shown last.
    static bool Run(QWidget* parent, int& number);

    void accept() override;

  private:
    ChannelFields Typed() const;
    void Show();
    void Move(int step);

    ChannelDetailWalk walk_;
    QLineEdit* number_;
    QLineEdit* connected_;
    QLineEdit* name_;
    QLineEdit* a_;
    QLineEdit* b_;
    QComboBox* format_;
    QLineEdit* unit_;
    QLineEdit* maximum_;
    QLineEdit* minimum_;
    QComboBox* conversion_;
    QLineEdit* upper_;
    QLineEdit* lower_;
    QComboBox* measurement_;
    QComboBox* kpMethod_;
    QPushButton* next_;
    QPushButton* previous_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace tav::qt
