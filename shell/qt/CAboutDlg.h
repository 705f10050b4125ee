#pragma once

#include <QDialog>

#include "shell/about_info.h"

class QLabel;

namespace tav::qt {

// "ﾊﾞｰｼﾞｮﾝ情報": the program's name and version, the machine's total
// physical memory, the free space of the current folder's file system and
// the time the program file was last changed.
class CAboutDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CAboutDlg(QWidget* parent = nullptr);
    CAboutDlg(const AboutInfo& info, QWidget* parent);

    QLabel* memoryLabel() const { return memory_; }
    QLabel* freeSpaceLabel() const { return freeSpace_; }
    QLabel* programTimeLabel() const { return programTime_; }
    QLabel* versionLabel() const { return version_; }

  private:
    QLabel* memory_;
    QLabel* freeSpace_;
    QLabel* programTime_;
    QLabel* version_;
};

}  // namespace tav::qt
