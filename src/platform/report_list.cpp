/*
 * Keeps rows in a vector, shifts the current-row index after each insert or delete, and tells the
 * observer, when one is set, only after the rows have changed.
 */
#include "platform/report_list.h"

namespace qz {

ReportList::ReportList(std::vector<ListColumn> columns) : columns_(std::move(columns)) {}

int ReportList::AppendRow() { return InsertRow(-1, ListRow{}); }

int ReportList::InsertRow(int position, ListRow row) {
  // Pads a short row to one cell per column so that SetCell can index any column; extra cells are
  // kept.
  if (row.cells.size() < columns_.size()) row.cells.resize(columns_.size());
  if (position < 0 || position > RowCount()) position = RowCount();
  rows_.insert(rows_.begin() + position, std::move(row));
  // An insert at or before the current row moves it down: with current 2, inserting at 2 makes it
  // 3.
  if (current_ >= position) ++current_;
  if (observer_) observer_->RowInserted(position);
  return position;
}

void ReportList::DeleteRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_.erase(rows_.begin() + row);
  // Deleting the current row leaves no row selected.
  if (current_ == row) current_ = -1;
  else if (current_ > row) --current_;
  if (observer_) observer_->RowRemoved(row);
}

void ReportList::DeleteAllRows() {
  rows_.clear();
  current_ = -1;
  if (observer_) observer_->RowsReset();
}

std::string ReportList::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return {};
  const auto& cells = rows_[static_cast<size_t>(row)].cells;
  if (static_cast<size_t>(column) >= cells.size()) return {};
  return cells[static_cast<size_t>(column)].text;
}

void ReportList::SetCell(int row, int column, std::string_view text) {
  // Indexes cells directly, relying on the padding InsertRow gives every row.
  if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount()) return;
  rows_[static_cast<size_t>(row)].cells[static_cast<size_t>(column)].text.assign(text);
  if (observer_) observer_->CellChanged(row, column);
}

const ListRow* ReportList::Row(int row) const {
  if (row < 0 || row >= RowCount()) return nullptr;
  return &rows_[static_cast<size_t>(row)];
}

// Changes made through this pointer are not reported to the observer.
ListRow* ReportList::MutableRow(int row) {
  if (row < 0 || row >= RowCount()) return nullptr;
  return &rows_[static_cast<size_t>(row)];
}

void ReportList::SetCurrentRow(int row) {
  current_ = (row >= 0 && row < RowCount()) ? row : -1;
  // Notifies even when the index did not change.
  if (observer_) observer_->CurrentRowChanged(current_);
}

}  // namespace qz
