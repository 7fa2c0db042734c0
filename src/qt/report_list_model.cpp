/*
 * Keeps a screen-text copy of a core ReportList for Qt views, filled from the list at construction
 * and then updated through the observer callbacks. Each callback reads the changed texts and the
 * current row from the core list on the calling thread and hands a closure to Apply, which runs it
 * at once on the user-interface thread or posts it there. The Apply functions change the copy
 * between Qt's begin and end signals, keep restructuring_ raised meanwhile, and emit
 * rowsRestructured afterwards so views re-select the current row.
 */
#include "qt/report_list_model.h"

#include <QPointer>

#include "qt/gui_calls.h"
#include "qt/screen_text.h"

namespace qz::qt {

namespace {
// Every column of every list is left-aligned.
constexpr Qt::Alignment kAlignment = Qt::AlignLeft | Qt::AlignVCenter;
}  // namespace

ReportListModel::ReportListModel(ReportList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), current_(list.CurrentRow()) {
  for (int r = 0; r < list_.RowCount(); ++r) rows_.append(RowTexts(r));
  list_.SetObserver(this);
}

// Unhooks from the list so it stops calling this model.
ReportListModel::~ReportListModel() { list_.SetObserver(nullptr); }

QStringList ReportListModel::RowTexts(int row) const {
  QStringList texts;
  for (int c = 0; c < list_.ColumnCount(); ++c) texts.append(ToScreen(list_.Cell(row, c)));
  return texts;
}

void ReportListModel::Apply(std::function<void()> change) {
  if (OnGuiThread()) {
    change();
    return;
  }
  // If the model is destroyed before the posted closure runs, self is null and the change is
  // dropped.
  QPointer<ReportListModel> self(this);
  PostToGui([self, change = std::move(change)] {
    if (self) change();
  });
}

int ReportListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.ColumnCount(); }

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rows_.size()) return {};
  switch (role) {
    case Qt::DisplayRole:
      // value() gives an empty string for a column this row's copy lacks.
      return rows_[index.row()].value(index.column());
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

// The core calls these after it has changed its rows, on whichever thread
// runs the action; what changed is copied there and applied to the copy on
// the user-interface thread.

void ReportListModel::RowsReset() {
  QVector<QStringList> rows;
  // The texts and current row are read now, so the copy matches the list as it was at this call
  // even if the list changes again before the closure runs.
  for (int r = 0; r < list_.RowCount(); ++r) rows.append(RowTexts(r));
  Apply(
      [this, rows = std::move(rows), current = list_.CurrentRow()]() mutable { ApplyReset(std::move(rows), current); });
}

void ReportListModel::RowInserted(int row) {
  Apply([this, row, texts = RowTexts(row), current = list_.CurrentRow()]() mutable {
    ApplyInsert(row, std::move(texts), current);
  });
}

void ReportListModel::RowRemoved(int row) {
  Apply([this, row, current = list_.CurrentRow()] { ApplyRemove(row, current); });
}

void ReportListModel::CellChanged(int row, int column) {
  Apply([this, row, column, text = ToScreen(list_.Cell(row, column))] {
    if (row < 0 || row >= rows_.size()) return;
    QStringList& texts = rows_[row];
    while (texts.size() <= column) texts.append(QString());
    texts[column] = text;
    const QModelIndex cell = index(row, column);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  });
}

void ReportListModel::CurrentRowChanged(int row) {
  Apply([this, row] {
    current_ = row;
    emit currentRowChanged(row);
  });
}

void ReportListModel::ApplyReset(QVector<QStringList> rows, int current) {
  // While this is true, a view's selection handler ignores the selection moves Qt makes by itself.
  restructuring_ = true;
  beginResetModel();
  rows_ = std::move(rows);
  current_ = current;
  endResetModel();
  restructuring_ = false;
  emit rowsRestructured();
}

void ReportListModel::ApplyInsert(int row, QStringList texts, int current) {
  // With 5 rows, row 9 becomes 5 (an append) and -2 becomes 0.
  row = std::clamp(row, 0, static_cast<int>(rows_.size()));
  restructuring_ = true;
  beginInsertRows({}, row, row);
  rows_.insert(row, std::move(texts));
  current_ = current;
  endInsertRows();
  restructuring_ = false;
  emit rowsRestructured();
}

void ReportListModel::ApplyRemove(int row, int current) {
  // An out-of-range row changes nothing and emits no signals, current_ included.
  if (row < 0 || row >= rows_.size()) return;
  restructuring_ = true;
  beginRemoveRows({}, row, row);
  rows_.remove(row);
  current_ = current;
  endRemoveRows();
  restructuring_ = false;
  emit rowsRestructured();
}

}  // namespace qz::qt
