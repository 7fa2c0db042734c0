/*
 * Checks the report list's row model. Cells outside the rows or columns read as empty strings, and
 * writes to them are dropped. Appended rows get consecutive indices from zero. The current row
 * shifts when rows are inserted before it and becomes -1 when its row is deleted or an
 * out-of-range row is chosen. An inserted row keeps its own fields while its cells are padded to
 * the column count.
 */
#include "platform/report_list.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(ReportList, MissingCellsReadEmptyAndRowsAppendAtTheEnd) {
  ReportList list({{"a", 10}, {"b", 20}});
  EXPECT_EQ(list.Cell(0, 0), "");
  const int r0 = list.AppendRow();
  const int r1 = list.AppendRow();
  EXPECT_EQ(r0, 0);
  EXPECT_EQ(r1, 1);
  list.SetCell(1, 1, "x");
  // Column 5 is past the two columns, so this write is dropped and the cell still reads empty.
  list.SetCell(1, 5, "ignored");
  EXPECT_EQ(list.Cell(1, 1), "x");
  EXPECT_EQ(list.Cell(1, 5), "");
  EXPECT_EQ(list.Cell(7, 0), "");
  EXPECT_EQ(list.Cell(-1, 0), "");
}

TEST(ReportList, CurrentRowFollowsInsertionsAndDeletions) {
  ReportList list({{"a", 10}});
  for (int i = 0; i < 3; ++i) list.SetCell(list.AppendRow(), 0, std::to_string(i));
  list.SetCurrentRow(1);
  list.InsertRow(0, ListRow{});
  // Inserting at index 0 pushes the old row 1 to index 2, and the current row moves with it from 1
  // to 2.
  EXPECT_EQ(list.CurrentRow(), 2);
  EXPECT_EQ(list.Cell(2, 0), "1");
  list.DeleteRow(2);
  // Deleting the current row leaves no row current, not the row that slid into its place.
  EXPECT_EQ(list.CurrentRow(), -1);
  list.SetCurrentRow(9);
  EXPECT_EQ(list.CurrentRow(), -1);
  list.SetCurrentRow(0);
  list.DeleteAllRows();
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.CurrentRow(), -1);
}

TEST(ReportList, InsertedRowKeepsItsExtrasAndGetsEveryColumn) {
  ReportList list({{"a", 10}, {"b", 10}, {"c", 10}});
  ListRow row;
  row.cells = {{"x", 3}};
  row.stateImage = 2;
  row.indent = 1;
  row.itemValue = -5;
  // A position of -1 appends, and the returned index is where the row was stored.
  const int at = list.InsertRow(-1, row);
  const ListRow* stored = list.Row(at);
  ASSERT_NE(stored, nullptr);
  // One cell was given for three columns, so the stored row is padded to three cells and the given
  // cell keeps its image.
  EXPECT_EQ(stored->cells.size(), 3u);
  EXPECT_EQ(stored->cells[0].image, 3);
  EXPECT_EQ(stored->stateImage, 2);
  EXPECT_EQ(stored->indent, 1);
  EXPECT_EQ(stored->itemValue, -5);
}

}  // namespace
}  // namespace qz
