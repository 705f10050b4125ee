#pragma once

#include <QDialog>
#include <array>

#include "review/graph_dialog_form.h"

class QLineEdit;
class QPushButton;

namespace tav::qt {

// Results of the graph dialogs besides cancel.
inline constexpr int kGraphRedrawResult = 1;
inline constexpr int kGraphPrintResult = 3;
inline constexpr int kGraphCopyResult = 1133;

// "KPｸﾞﾗﾌ表示": the header and footer lines, the minimum and maximum of each
// channel drawn on the page and the range, for the time graph (`CDlgTmGrp`)
// or the KP graph (`CDlgKpGrp`, with the clipboard button). Each button
// applies the fields first; "保存" also writes the title into the KP CSV and
// saves the point's settings, and the dialog stays open.
class GraphDialog : public QDialog {
    Q_OBJECT

  public:
    GraphDialog(GraphKind kind, int page, QWidget* parent);

    QLineEdit* headerEdit(int line) const { return headers_[line]; }
    QLineEdit* footerEdit(int line) const { return footers_[line]; }
    QLineEdit* minimumEdit(int graph) const { return minimums_[graph]; }
    QLineEdit* maximumEdit(int graph) const { return maximums_[graph]; }
    QLineEdit* nameEdit(int graph) const { return names_[graph]; }
    QLineEdit* startEdit() const { return start_; }
    QLineEdit* endEdit() const { return end_; }
    QPushButton* redrawButton() const { return redraw_; }
    QPushButton* printButton() const { return print_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* copyButton() const { return copy_; }  // none in the time graph's dialog
    QPushButton* cancelButton() const { return cancel_; }

  private:
    GraphDialogForm Form() const;
    void ApplyAndClose(int result);

    GraphKind kind_;
    GraphDialogForm opened_;
    std::array<QLineEdit*, 2> headers_{};
    std::array<QLineEdit*, 2> footers_{};
    std::array<QLineEdit*, kGraphsPerPage> names_{};
    std::array<QLineEdit*, kGraphsPerPage> minimums_{};
    std::array<QLineEdit*, kGraphsPerPage> maximums_{};
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QPushButton* redraw_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

class CDlgTmGrp : public GraphDialog {
    Q_OBJECT

  public:
    CDlgTmGrp(int page, QWidget* parent) : GraphDialog(GraphKind::Time, page, parent) {}
};

class CDlgKpGrp : public GraphDialog {
    Q_OBJECT

  public:
    CDlgKpGrp(int page, QWidget* parent) : GraphDialog(GraphKind::Kp, page, parent) {}
};

}  // namespace tav::qt
