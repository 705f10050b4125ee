#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <functional>

#include "review/graph_dialog_form.h"

// "KPｸﾞﾗﾌ表示": the dialogs a right click on a graph opens, one for the time
// graph (a time range) and one for the KP graph (a range in km, and the
// clipboard button). Each button closes the dialog with its result; 保存
// hands the form to the caller and the dialog stays open.

namespace tav::qt {

class GraphDialog : public QDialog {
    Q_OBJECT

  public:
    using Save = std::function<void(const GraphForm&)>;

    // Results: 1 再描画, 3 印刷, 1133 ｸﾘｯﾌﾟﾎﾞｰﾄﾞへCOPY, 0 キャンセル.
    static int Run(bool kpGraph, GraphForm& form, const Save& save, QWidget* parent);

    QLineEdit* header(int i) const { return headers_[i]; }
    QLineEdit* footer(int i) const { return footers_[i]; }
    QLabel* channelName(int row) const { return names_[row]; }
    QLineEdit* minimum(int row) const { return minimums_[row]; }
    QLineEdit* maximum(int row) const { return maximums_[row]; }
    QLineEdit* start() const { return start_; }
    QLineEdit* end() const { return end_; }
    QPushButton* button(int result) const;
    QPushButton* saveButton() const { return save_; }

    GraphForm form() const;

  protected:
    GraphDialog(bool kpGraph, const GraphForm& form, Save save, QWidget* parent);

  private:
    GraphForm shown_;
    Save saveForm_;
    std::array<QLineEdit*, 2> headers_{};
    std::array<QLineEdit*, 2> footers_{};
    std::array<QLabel*, 3> names_{};
    std::array<QLineEdit*, 3> minimums_{};
    std::array<QLineEdit*, 3> maximums_{};
    QLineEdit* start_ = nullptr;
    QLineEdit* end_ = nullptr;
    QPushButton* redraw_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* save_ = nullptr;
};

// The time graph's dialog.
class CDlgTmGrp : public GraphDialog {
    Q_OBJECT

  public:
    CDlgTmGrp(const GraphForm& form, Save save, QWidget* parent = nullptr)
        : GraphDialog(false, form, std::move(save), parent) {}
};

// The KP graph's dialog.
class CDlgKpGrp : public GraphDialog {
    Q_OBJECT

  public:
    CDlgKpGrp(const GraphForm& form, Save save, QWidget* parent = nullptr)
        : GraphDialog(true, form, std::move(save), parent) {}
};

}  // namespace tav::qt
