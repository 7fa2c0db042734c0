#pragma once
// Re-orders the rows of a report list by one column, and moves single rows
// between lists with everything that belongs to them. The header click of
// 超级列表框_日志 sorts by text, descending; the e-book builder sorts through
// the same handler.

#include <string>
#include <string_view>

#include "platform/report_list.h"
#include "shell/app_context.h"

namespace qz::blog {

enum class SortKeyType : int {
  Text = 0,
  Number = 1,
  DateTime = 2,
  ItemValue = 3,
  Image = 4,
};

// Direction 1 is ascending; any other value descending.
inline constexpr int kSortAscending = 1;
inline constexpr int kSortDescending = 0;

// The sort key of row `row` of `list` by column `column`. Keys of one type
// have one length for non-negative values, so their text order is the
// numeric or chronological order.
std::string SortKey(const ReportList& list, int row, int column, SortKeyType type);

// Re-orders the rows of `list` by column `column`. Returns false and leaves
// the list as it was for an empty list, a column outside the list or a key
// type outside 0 to 4. Keys compare as byte strings; a key equal to keys
// already placed goes after them, so equal keys keep their order ascending
// and come out reversed descending.
bool SortListView(ReportList& list, int column, int direction = kSortAscending, int keyType = 0);

// Inserts into `to` at `position` (negative: at the end) a copy of row
// `fromRow` of `from`: texts and images of columns 0 to count - 1, state
// image, indent and item value.
void CopyListRow(const ReportList& from, ReportList& to, int fromRow, int position, int columnCount);

// The header click of 超级列表框_日志: sorts by the clicked column's text,
// descending.
void OnBlogListHeaderClicked(AppContext& app, int column);

}  // namespace qz::blog
