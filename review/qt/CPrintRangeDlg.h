#pragma once

#include <QDialog>

#include "review/print_range.h"
#include "review/record_store.h"

class QLabel;
class QSpinBox;

namespace tav::qt {

// "印刷範囲の指定": the first and the last record of a list print, counted
// from 1, each with its time stamp beside it. OK accepts only a range of
// the loaded records in order; otherwise it says why and stays open.
class CPrintRangeDlg : public QDialog {
    Q_OBJECT

  public:
    // The dialog over the records of `store`, proposing `proposal`.
    CPrintRangeDlg(const RecordStore& store, const PrintRange& proposal, QWidget* parent = nullptr);

    QSpinBox* firstRecord() const { return first_; }
    QSpinBox* lastRecord() const { return last_; }
    QLabel* firstTime() const { return firstTime_; }
    QLabel* lastTime() const { return lastTime_; }

    // The range chosen (counted from 0).
    PrintRange range() const;

    void accept() override;

    // Runs the dialog; true and the range on OK.
    static bool Ask(const RecordStore& store, PrintRange& range, QWidget* parent);

  private:
    void ShowTimes();

    const RecordStore& store_;
    QSpinBox* first_;
    QSpinBox* last_;
    QLabel* firstTime_;
    QLabel* lastTime_;
};

inline constexpr const char* kPrintRangeTitle = "印刷範囲の指定";

}  // namespace tav::qt
