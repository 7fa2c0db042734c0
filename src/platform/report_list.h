#pragma once
// The report-list model behind every list of the main window. All cells are
// GBK texts; rows are addressed by a 0-based index and appended at the end; a
// cell of a missing row or column reads as empty. Each row also carries what
// a sort must move with it: a state image, an indent, an item value and an
// image index per cell. The window binds a view to the model through the
// observer; actions, the command line and the tests use the model alone.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct ListColumn {
  std::string caption;  // GBK
  int width = 50;
};

struct ListCell {
  std::string text;
  int image = -1;
};

struct ListRow {
  std::vector<ListCell> cells;
  int stateImage = 0;
  int indent = 0;
  int32_t itemValue = 0;
  // Not shown: the QQ number (GBK, as typed) the row was listed for. A photo
  // row keeps it, so the photo is saved under that account's download root
  // whatever the QQ box holds when the download starts.
  std::string account;
  // Not shown: when a photo row's photo was taken, where the service said
  // (GBK text as it came); its file gets that time rather than the upload
  // time of the list.
  std::string shootTime;
};

class ReportListObserver {
 public:
  virtual ~ReportListObserver() = default;
  virtual void RowsReset() = 0;  // every row deleted, or rows replaced wholesale
  virtual void RowInserted(int row) = 0;
  virtual void RowRemoved(int row) = 0;
  virtual void CellChanged(int row, int column) = 0;
  virtual void CurrentRowChanged(int row) = 0;  // -1: none
};

class ReportList {
 public:
  explicit ReportList(std::vector<ListColumn> columns = {});

  const std::vector<ListColumn>& Columns() const { return columns_; }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int RowCount() const { return static_cast<int>(rows_.size()); }

  int AppendRow();  // index of the new, empty row
  // Inserts `row` before `position`; a negative or too large position appends.
  int InsertRow(int position, ListRow row);
  void DeleteRow(int row);
  void DeleteAllRows();

  std::string Cell(int row, int column) const;  // empty when missing
  void SetCell(int row, int column, std::string_view text);
  const ListRow* Row(int row) const;  // null when missing
  ListRow* MutableRow(int row);

  // The current (selected) row; -1 when none. Setting an index outside the
  // list clears the selection.
  int CurrentRow() const { return current_; }
  void SetCurrentRow(int row);

  void SetObserver(ReportListObserver* observer) { observer_ = observer; }

 private:
  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  int current_ = -1;
  ReportListObserver* observer_ = nullptr;
};

}  // namespace qz
