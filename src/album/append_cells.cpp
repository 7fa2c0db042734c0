/*
 * Makes the row first, then writes each text into the next column from column 0.
 */
#include "album/append_cells.h"

namespace qz::album {

int AppendRowOfCells(ReportList& list, std::initializer_list<std::string_view> cells) {
  const int row = list.AppendRow();
  int column = 0;
  for (std::string_view cell : cells) list.SetCell(row, column++, cell);
  return row;
}

}  // namespace qz::album
