#include "qt/report_list_model.h"

#include "qt/screen_text.h"

namespace qz::qt {

namespace {
// Every column of every list is left-aligned.
constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

ReportListModel::ReportListModel(ReportList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(list.RowCount()) {
  list_.SetObserver(this);
}

ReportListModel::~ReportListModel() { list_.SetObserver(nullptr); }

int ReportListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.ColumnCount();
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToScreen(list_.Cell(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kAlignment);
    default:
      return {};
  }
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= list_.ColumnCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return ToScreen(list_.Columns()[static_cast<size_t>(section)].caption);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(kAlignment);
    default:
      return {};
  }
}

Qt::ItemFlags ReportListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;  // never editable
}

// The core calls these after it has changed its rows, so begin/end come as a
// pair; the own row count moves between them.

void ReportListModel::RowsReset() {
  restructuring_ = true;
  beginResetModel();
  rows_ = list_.RowCount();
  endResetModel();
  restructuring_ = false;
  emit rowsRestructured();
}

void ReportListModel::RowInserted(int row) {
  restructuring_ = true;
  beginInsertRows({}, row, row);
  ++rows_;
  endInsertRows();
  restructuring_ = false;
  emit rowsRestructured();
}

void ReportListModel::RowRemoved(int row) {
  restructuring_ = true;
  beginRemoveRows({}, row, row);
  --rows_;
  endRemoveRows();
  restructuring_ = false;
  emit rowsRestructured();
}

void ReportListModel::CellChanged(int row, int column) {
  const QModelIndex cell = index(row, column);
  emit dataChanged(cell, cell, {Qt::DisplayRole});
}

void ReportListModel::CurrentRowChanged(int row) { emit currentRowChanged(row); }

}  // namespace qz::qt
