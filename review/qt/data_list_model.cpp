/*
 * A table model showing one page of the global DataRecords store as rows of data-list cells, with
 * column headings from DataListHeading. ShowPage stores the page and caches its row count inside a
 * model reset; data() then reads each cell from the store on demand.
 */
#include "review/qt/data_list_model.h"

#include "review/data_list.h"

namespace tav::qt {

void DataListModel::ShowPage(int page) {
    // The reset around the change makes views drop their cached rows and ask for counts again,
    // which the changed page and row count require.
    beginResetModel();
    page_ = page;
    rows_ = ListPageRows(DataRecords.Count(), page);
    endResetModel();
}

int DataListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : rows_;
}

int DataListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kListColumnCount;
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(DataListCell(
                DataRecords, ListPageFirstRecord(page_) + index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical header sections get no text or alignment from this model.
    if (orientation != Qt::Horizontal) return {};
    switch (role) {
        case Qt::DisplayRole:
            return QString::fromStdString(DataListHeading(section));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return {};
    }
}

}  // namespace tav::qt
