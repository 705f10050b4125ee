#pragma once

#include <QDialog>

class QComboBox;

namespace tav::qt {

// "システム設定": the GPS port, the camera resolution and the printer
// resolution of `systemSettings`. OK writes the settings file and closes;
// a refused resolution or a failed write shows its message and the dialog
// stays open.
class CSysDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CSysDlg(QWidget* parent = nullptr);

    QComboBox* gpsPort() const { return gpsPort_; }
    QComboBox* cameraResolution() const { return camera_; }
    QComboBox* printerDpi() const { return dpi_; }

    void accept() override;

    // Runs the dialog; true when it was closed with OK.
    static bool Edit(QWidget* parent);

  private:
    QComboBox* gpsPort_;
    QComboBox* camera_;
    QComboBox* dpi_;
};

}  // namespace tav::qt
