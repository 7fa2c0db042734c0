/*
 * Checks how the blog list builds sort keys and sorts its rows. SortKey turns one row's cell text,
 * item value or image index into a fixed-width text, chosen by key type, so that comparing keys as
 * plain text gives the wanted order. SortListView orders whole rows by those keys, ascending or
 * descending, and refuses bad input without touching the list. CopyListRow and the blog header
 * click are checked through the same ReportList. OneColumn builds the lists and Column reads them
 * back in row order.
 */
#include "blog/sort_list_view.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/gbk.h"
#include "support/fake_view.h"

namespace qz::blog {
namespace {

// Every text becomes the column-0 cell of a new row, in the given order, so row r holds texts[r].
ReportList OneColumn(const std::vector<std::string>& texts) {
  ReportList list({{"a", 50}});
  for (const auto& t : texts) list.SetCell(list.AppendRow(), 0, t);
  return list;
}

// Reads one column in the list's current row order, which is how each sort's result is compared.
std::vector<std::string> Column(const ReportList& list, int column) {
  std::vector<std::string> out;
  for (int r = 0; r < list.RowCount(); ++r) out.push_back(list.Cell(r, column));
  return out;
}

// Builds the zero padding, so the long expected keys can be written by their digit counts.
std::string Zeros(size_t n) { return std::string(n, '0'); }

// The part before the point is padded to 30 characters and the part after it to 30 digits. For
// "12" that is 28 zeros, then "12", ".", and 30 zeros: 61 characters. A negative value keeps its
// own sign inside the padding and gets one more "-" in front.
TEST(SortKey, NumberKeysHaveSixtyOneCharactersAndSortNumerically) {
  struct Case {
    std::string text, key;
  } cases[] = {
      {"12", Zeros(28) + "12." + Zeros(30)},
      {"9", Zeros(29) + "9." + Zeros(30)},
      {"  +12.5e1 pages", Zeros(27) + "125." + Zeros(30)},
      {".5", Zeros(30) + "." + "5" + Zeros(29)},
      {"0.1", Zeros(30) + ".1" + Zeros(29)},  // the decimal digits, not the binary fraction's
      {"1e-40", Zeros(30) + "." + Zeros(30)},
      {"abc", Zeros(30) + "." + Zeros(30)},
      {"", Zeros(30) + "." + Zeros(30)},
      {"-0", Zeros(30) + "." + Zeros(30)},
      {"inf", Zeros(30) + "." + Zeros(30)},
      // Written with its sign, padded, then marked in front as negative.
      {"-12", "-" + Zeros(27) + "-12." + Zeros(30)},
      // Too small to count as negative: no mark in front.
      {"-0.00000001", Zeros(28) + "-0.000000010000000000000000000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const ReportList list = OneColumn({c.text});
    EXPECT_EQ(SortKey(list, 0, 0, SortKeyType::Number), c.key);
  }
  // Padding is what makes text order numeric here: 29 zeros before "9" against 28 zeros before
  // "12" puts 9 first.
  const ReportList list = OneColumn({"9", "12"});
  EXPECT_LT(SortKey(list, 0, 0, SortKeyType::Number), SortKey(list, 1, 0, SortKeyType::Number));
}

// A date key is yyyyMMddHHmmss. Seconds default to 00 and a missing time defaults to 000000. Any
// text that is not a whole, real date and time gives 0100-01-01 00:00:00.
TEST(SortKey, DateKeysAreFourteenDigitsAndTextThatIsNoDateIsYear100) {
  struct Case {
    std::string utf8, key;
  } cases[] = {
      {"2009-05-12 10:20", "20090512102000"},
      {"2009-5-2 8:03:09", "20090502080309"},
      {"2009/05/12", "20090512000000"},
      {"2008年2月29日 10时20分30秒", "20080229102030"},
      {"2008年02月29日", "20080229000000"},
      {"no date", "01000101000000"},
      {"", "01000101000000"},
      {"2009-02-29", "01000101000000"},  // no such day
      {"2009-05-12 24:00", "01000101000000"},
      {"2009-05-12 10:20 extra", "01000101000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    // The cell holds the GBK form, as the list does, so the Chinese year, month and day markers
    // are matched in GBK.
    const ReportList list = OneColumn({G(c.utf8)});
    EXPECT_EQ(SortKey(list, 0, 0, SortKeyType::DateTime), c.key);
  }
}

// The item value is padded to 31 characters after an optional "-". For INT32_MIN that is "-", then
// 21 zeros, then the 10 digits of 2147483648.
TEST(SortKey, ItemValueAndImageKeys) {
  ReportList list({{"a", 50}, {"b", 50}});
  for (int i = 0; i < 4; ++i) list.AppendRow();
  const int32_t values[] = {7, -7, INT32_MIN, 0};
  const int images[] = {3, -1, 12, 0};
  for (int r = 0; r < 4; ++r) {
    list.MutableRow(r)->itemValue = values[r];
    list.MutableRow(r)->cells[1].image = images[r];
  }
  EXPECT_EQ(SortKey(list, 0, 1, SortKeyType::ItemValue), Zeros(30) + "7");
  EXPECT_EQ(SortKey(list, 1, 1, SortKeyType::ItemValue), "-" + Zeros(30) + "7");
  EXPECT_EQ(SortKey(list, 2, 1, SortKeyType::ItemValue), "-" + Zeros(21) + "2147483648");
  EXPECT_EQ(SortKey(list, 0, 1, SortKeyType::Image), Zeros(30) + "3");
  // The image index is written with its own sign, which the padding keeps.
  EXPECT_EQ(SortKey(list, 1, 1, SortKeyType::Image), "-" + Zeros(29) + "-1");
  EXPECT_EQ(SortKey(list, 2, 1, SortKeyType::Image), Zeros(29) + "12");
  // A cell without an image set reads as image -1, so the key is the same as row 1's explicit -1.
  EXPECT_EQ(SortKey(list, 0, 0, SortKeyType::Image), "-" + Zeros(29) + "-1");  // column 0 has no image
}

// Key type 0 compares cell texts, so "10" falls between "1" and "2". Key type 1 compares them as
// numbers, giving 1 to 10.
TEST(SortListView, RunningNumbersSortAsTextsDescending) {
  ReportList list = OneColumn({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"});
  ASSERT_TRUE(SortListView(list, 0, kSortDescending, 0));
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "10", "1"}));
  ASSERT_TRUE(SortListView(list, 0, kSortAscending, 0));
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));
  ASSERT_TRUE(SortListView(list, 0, kSortAscending, 1));
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
}

// Ascending keeps rows with equal keys in their current order. Descending reverses the current
// order, so equal keys also swap each time.
TEST(SortListView, EqualKeysKeepTheirOrderAscendingAndAreReversedDescending) {
  ReportList list({{"key", 50}, {"tag", 50}});
  for (const auto& [key, tag] : std::vector<std::pair<std::string, std::string>>{
           {"b", "b1"}, {"a", "a1"}, {"b", "b2"}, {"a", "a2"}, {"b", "b3"}}) {
    const int r = list.AppendRow();
    list.SetCell(r, 0, key);
    list.SetCell(r, 1, tag);
  }
  ASSERT_TRUE(SortListView(list, 0, kSortAscending));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"a1", "a2", "b1", "b2", "b3"}));
  // The first descending sort turns b1 b2 b3 into b3 b2 b1.
  ASSERT_TRUE(SortListView(list, 0, 7));  // any direction but 1 is descending
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"b3", "b2", "b1", "a2", "a1"}));
  // The same click again: still descending, equal keys change places.
  ASSERT_TRUE(SortListView(list, 0, kSortDescending));
  EXPECT_EQ(Column(list, 1), (std::vector<std::string>{"b1", "b2", "b3", "a1", "a2"}));
}

// The rows carry item values 30, 20 and 10, so an ascending sort by key type 3 puts row 2 first.
// Every field must travel with its row, not just the sorted column.
TEST(SortListView, EveryRowKeepsEverythingItCarries) {
  ReportList list({{"a", 50}, {"b", 50}, {"c", 50}});
  for (int i = 0; i < 3; ++i) {
    const int r = list.AppendRow();
    ListRow& row = *list.MutableRow(r);
    row.itemValue = 30 - i * 10;  // sorts the rows in reverse
    row.stateImage = i + 1;
    row.indent = i * 2;
    for (int c = 0; c < 3; ++c)
      row.cells[static_cast<size_t>(c)] = {"r" + std::to_string(i) + "c" + std::to_string(c), i * 10 + c};
  }
  ASSERT_TRUE(SortListView(list, 0, kSortAscending, 3));
  for (int r = 0; r < 3; ++r) {
    const int i = 2 - r;
    const ListRow& row = *list.Row(r);
    EXPECT_EQ(row.itemValue, 30 - i * 10);
    EXPECT_EQ(row.stateImage, i + 1);
    EXPECT_EQ(row.indent, i * 2);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(row.cells[static_cast<size_t>(c)].text, "r" + std::to_string(i) + "c" + std::to_string(c));
      EXPECT_EQ(row.cells[static_cast<size_t>(c)].image, i * 10 + c);
    }
  }
}

// An empty list is refused. So are a column outside 0..columns-1 and key types -1 and 5. In each
// case the return is false and the texts and the current row stay as they were.
TEST(SortListView, RefusalsLeaveTheListAsItWas) {
  ReportList empty({{"a", 50}});
  EXPECT_FALSE(SortListView(empty, 0));
  const std::vector<std::string> texts = {"2", "3", "1"};
  for (const auto& [column, keyType] : std::vector<std::pair<int, int>>{{-1, 0}, {1, 0}, {0, 5}, {0, -1}}) {
    SCOPED_TRACE(std::to_string(column) + "/" + std::to_string(keyType));
    ReportList list = OneColumn(texts);
    // A current row of 1 is set first, so a refusal that reset or moved it would show.
    list.SetCurrentRow(1);
    EXPECT_FALSE(SortListView(list, column, kSortAscending, keyType));
    EXPECT_EQ(Column(list, 0), texts);
    EXPECT_EQ(list.CurrentRow(), 1);
  }
}

// CopyListRow takes the source row, the target position and a column count. Position -1 appends
// and 0 inserts at the top. Only the first count cells are copied, so column 2 stays empty with a
// count of 2.
TEST(CopyListRow, CopiesTheGivenColumnsToTheGivenPlace) {
  ReportList from({{"a", 50}, {"b", 50}, {"c", 50}});
  const int r = from.AppendRow();
  *from.MutableRow(r) = ListRow{{{"x", 1}, {"y", 2}, {"z", 3}}, 4, 5, 6, "10001", "2009-08-07 06:05:04"};
  ReportList to({{"a", 50}, {"b", 50}, {"c", 50}});
  to.SetCell(to.AppendRow(), 0, "first");
  CopyListRow(from, to, 0, -1, 2);  // appended, column 2 left out
  CopyListRow(from, to, 0, 0, 3);   // at the top
  ASSERT_EQ(to.RowCount(), 3);
  EXPECT_EQ(to.Cell(0, 2), "z");
  EXPECT_EQ(to.Cell(1, 0), "first");
  const ListRow& appended = *to.Row(2);
  EXPECT_EQ(appended.cells[1].text, "y");
  EXPECT_EQ(appended.cells[1].image, 2);
  EXPECT_EQ(appended.cells[2].text, "");
  EXPECT_EQ(appended.stateImage, 4);
  EXPECT_EQ(appended.indent, 5);
  EXPECT_EQ(appended.itemValue, 6);
  EXPECT_EQ(appended.account, "10001");
  EXPECT_EQ(appended.shootTime, "2009-08-07 06:05:04");
}

// The HTTP client points at an unused local port, so no request can succeed. A click on header 3
// sorts the blog list descending by text. The yyyy-mm-dd dates order correctly as text, and the
// column-0 numbers move with their rows.
TEST(OnBlogListHeaderClicked, SortsTheBlogListDescendingByText) {
  test::FakeView view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts("http://127.0.0.1:1"));
  for (const auto& date : {"2009-01-02", "2010-03-04", "2008-12-31"}) {
    const int r = app.lists.blog.AppendRow();
    app.lists.blog.SetCell(r, 3, date);
    app.lists.blog.SetCell(r, 0, std::to_string(r + 1));
  }
  OnBlogListHeaderClicked(app, 3);
  EXPECT_EQ(Column(app.lists.blog, 3), (std::vector<std::string>{"2010-03-04", "2009-01-02", "2008-12-31"}));
  EXPECT_EQ(Column(app.lists.blog, 0), (std::vector<std::string>{"2", "1", "3"}));
}

}  // namespace
}  // namespace qz::blog
