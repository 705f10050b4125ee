#pragma once

#include <QAbstractTableModel>

// The data list's rows: one page of the loaded records, read from the
// record store in place as the view asks for the rows it shows.

namespace tav::qt {

class DataListModel : public QAbstractTableModel {
    Q_OBJECT

  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows `page` of the records loaded now (headings of the current point).
    void ShowPage(int page);
    int page() const { return page_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    int page_ = 0;
    int rows_ = 0;
};

}  // namespace tav::qt
