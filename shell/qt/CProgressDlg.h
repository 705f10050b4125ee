#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include "base/message_services.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace tav::qt {

// The progress dialog of a long file operation: a modeless window with a
// bar, the percent text, a status text and a Cancel button. While it exists
// its owner window is disabled. Cancel only raises a flag, which the
// operation reads with CheckCancelButton between its steps.
class CProgressDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CProgressDlg(const QString& caption = QStringLiteral("処理中"));
    ~CProgressDlg() override;

    // Shows the dialog over `parent`'s window and disables that window when
    // it is enabled; it is enabled again when the dialog is destroyed.
    bool Create(QWidget* parent = nullptr);

    void SetStatus(const QString& text);
    void SetRange(int lower, int upper);
    void SetStep(int step);
    int SetPos(int pos);  // each returns the previous position
    int OffsetPos(int delta);
    int StepIt();
    // Pumps waiting events, then returns the cancel flag and clears it.
    bool CheckCancelButton();

    QProgressBar* bar() const { return bar_; }
    QLabel* percentLabel() const { return percent_; }
    QLabel* statusLabel() const { return status_; }
    QPushButton* cancelButton() const { return cancel_; }

    void reject() override;

  private:
    ProgressFigure figure_;
    QProgressBar* bar_;
    QLabel* percent_;
    QLabel* status_;
    QPushButton* cancel_;
    bool cancelled_ = false;
    QPointer<QWidget> owner_;  // disabled by this dialog
};

// Handles every event waiting for the user-interface thread, so that a long
// loop on it keeps the windows alive and its Cancel button working.
void PumpMessages();

}  // namespace tav::qt
