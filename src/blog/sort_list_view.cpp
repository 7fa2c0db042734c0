#include "blog/sort_list_view.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "blog/sort_list_date.h"

namespace qz::blog {

namespace {

// 88 zeros in front, then the last `keep` characters.
std::string ZeroPaddedTail(const std::string& digits, size_t keep) {
  const std::string padded = std::string(88, '0') + digits;
  return padded.substr(padded.size() - std::min(keep, padded.size()));
}

// A minus sign (when `negative`) followed by `magnitude`. Built front to back
// by appending rather than inserting the sign before the digits afterwards.
std::string WithSign(bool negative, const std::string& magnitude) {
  std::string key;
  key.reserve(magnitude.size() + 1);
  if (negative) key += '-';
  key += magnitude;
  return key;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The decimal number the text begins with: leading blanks, a sign, digits, a
// decimal point and an exponent; 0 when it begins with none. Read without
// the locale, so a window's locale cannot change the keys.
double LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::string_view rest = text.substr(i);
  // Only digits or a point may open the number (no "inf", "nan" or hex).
  if (rest.empty() || !(std::isdigit(static_cast<unsigned char>(rest[0])) || rest[0] == '.')) return 0;
  double value = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    // Too large keeps its size, too small is 0.
    const std::string_view number(rest.data(), static_cast<size_t>(end - rest.data()));
    const size_t e = number.find_first_of("eE");
    const bool tiny = e != std::string_view::npos && e + 1 < number.size() && number[e + 1] == '-';
    value = tiny ? 0 : std::numeric_limits<double>::max();
  } else if (error != std::errc()) {
    return 0;
  }
  if (value == 0) return 0;  // no "-0"
  return negative ? -value : value;
}

// v in decimal with its sign and exactly 30 digits after the point: the
// shortest digits that read back as v, padded with zeros (so "0.1" gives
// 0.1000..., not the binary fraction's tail); rounded when v needs more.
std::string ThirtyDecimals(double v) {
  constexpr size_t kDecimals = 30;
  char buffer[400];
  const auto shortest = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
  if (shortest.ec != std::errc()) return "0." + std::string(kDecimals, '0');
  std::string written(buffer, shortest.ptr);
  const size_t point = written.find('.');
  if (point == std::string::npos) return written + "." + std::string(kDecimals, '0');
  const size_t decimals = written.size() - point - 1;
  if (decimals <= kDecimals) return written + std::string(kDecimals - decimals, '0');
  const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, kDecimals);
  return std::string(buffer, rounded.ptr);
}

std::string NumberKey(std::string_view text) {
  const double v = LeadingNumber(text);
  return WithSign(v < -0.0000001, ZeroPaddedTail(ThirtyDecimals(v), 61));
}

std::string ItemValueKey(int32_t value) {
  const long long v = value;
  return WithSign(v < 0, ZeroPaddedTail(std::to_string(v < 0 ? -v : v), 31));
}

std::string ImageKey(int image) {
  // Written with its own minus sign, which the padding keeps inside the key.
  return WithSign(image < 0, ZeroPaddedTail(std::to_string(image), 31));
}

}  // namespace

std::string SortKey(const ReportList& list, int row, int column, SortKeyType type) {
  const ListRow* r = list.Row(row);
  switch (type) {
    case SortKeyType::Text:
      return list.Cell(row, column);
    case SortKeyType::Number:
      return NumberKey(list.Cell(row, column));
    case SortKeyType::DateTime:
      return DateTimeKey(list.Cell(row, column));
    case SortKeyType::ItemValue:
      return ItemValueKey(r ? r->itemValue : 0);
    case SortKeyType::Image: {
      const bool has = r && column >= 0 && static_cast<size_t>(column) < r->cells.size();
      return ImageKey(has ? r->cells[static_cast<size_t>(column)].image : -1);
    }
  }
  return {};
}

void CopyListRow(const ReportList& from, ReportList& to, int fromRow, int position, int columnCount) {
  const ListRow* source = from.Row(fromRow);
  ListRow row;
  if (source) {
    row.stateImage = source->stateImage;
    row.indent = source->indent;
    row.itemValue = source->itemValue;
    row.account = source->account;
    row.shootTime = source->shootTime;
  }
  const size_t count = static_cast<size_t>(std::max(columnCount, 1));
  row.cells.resize(count);
  for (size_t c = 0; source && c < count && c < source->cells.size(); ++c) row.cells[c] = source->cells[c];
  to.InsertRow(position, std::move(row));
}

bool SortListView(ReportList& list, int column, int direction, int keyType) {
  const int n = list.RowCount();
  const int c = list.ColumnCount();
  // The lists here are always report lists without automatic sorting, so of
  // the refusals only these can arise.
  if (n < 1 || column < 0 || column >= c) return false;
  if (keyType < 0 || keyType > 4) return false;
  const auto type = static_cast<SortKeyType>(keyType);

  // The key list keeps its keys ascending; each row goes into the holding
  // list at the index its key got, so the holding list stays in key order.
  std::vector<std::string> keys;
  keys.reserve(static_cast<size_t>(n));
  ReportList holding(list.Columns());
  for (int r = 0; r < n; ++r) {
    std::string key = SortKey(list, r, column, type);
    const auto at = std::upper_bound(keys.begin(), keys.end(), key);
    const int p = static_cast<int>(at - keys.begin());
    keys.insert(at, std::move(key));
    CopyListRow(list, holding, r, p, c);
  }

  list.DeleteAllRows();
  for (int r = 0; r < n; ++r) CopyListRow(holding, list, r, direction == kSortAscending ? -1 : 0, c);
  return true;
}

void OnBlogListHeaderClicked(AppContext& app, int column) {
  SortListView(app.lists.blog, column, kSortDescending, static_cast<int>(SortKeyType::Text));
}

}  // namespace qz::blog
