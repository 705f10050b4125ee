#pragma once

#include <QTableView>
#include <QWidget>

// The data list of the review display: a report-style table of one page of
// the loaded records, in the list's colours.

namespace tav::qt {

class DataListModel;

class CListBar : public QWidget {
    Q_OBJECT

  public:
    explicit CListBar(QWidget* parent = nullptr);

    // Shows `page` of the records loaded now: headings and widths of the
    // current point, the page's rows from the first.
    void ShowPage(int page);

    QTableView* table() const { return table_; }
    DataListModel* model() const { return model_; }

  private:
    void ResetWidth(int column);

    QTableView* table_;
    DataListModel* model_;
    int characterWidth_ = 6;
};

}  // namespace tav::qt
