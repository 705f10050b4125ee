#pragma once

#include <QDialog>

class QRadioButton;

namespace tav::qt {

// "KPﾌｧｲﾙ変換": how the KP file conversion writes its rows.
class CDlgKpConv : public QDialog {
    Q_OBJECT

  public:
    static constexpr int kCancelled = 0;
    static constexpr int kEvery10m = 1;
    static constexpr int kEverySample = 2;

    explicit CDlgKpConv(QWidget* parent = nullptr);

    // kEvery10m or kEverySample, as selected.
    int mode() const;

    QRadioButton* every10mButton() const { return every10m_; }
    QRadioButton* everySampleButton() const { return everySample_; }

    // Runs the dialog: the selected mode on OK, kCancelled on Cancel.
    static int Ask(QWidget* parent);

  private:
    QRadioButton* every10m_;
    QRadioButton* everySample_;
};

}  // namespace tav::qt
