#pragma once

#include <QDialog>
#include <string>

class QListWidget;
class QPushButton;

namespace tav::qt {

// "観測地点の選択": the 100 entries of the point list, the current point's
// selected. The caller decides what the chosen entry does.
class CSiteSel : public QDialog {
    Q_OBJECT

  public:
    explicit CSiteSel(QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }
    // The selected entry text (UTF-8); empty when none is selected.
    std::string selectedEntry() const;

    // Runs the dialog; true and the selected entry on OK.
    static bool Choose(QWidget* parent, std::string& entry);

  private:
    QListWidget* list_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

// The list of the point dialogs: sorted, one entry per slot, `current`
// selected.
void FillPointList(QListWidget* list, const std::string& current);

// The selected entry text of a point list; empty when none.
std::string SelectedPointEntry(const QListWidget* list);

}  // namespace tav::qt
