/*
 * Turns the service's date or date-and-time text into UTC seconds. The text is trimmed, read field
 * by field by a small cursor over it, and each field is range-checked. The date is then counted in
 * days from 1970, and the fixed UTC+8 offset is taken off. Results outside the earliest and latest
 * stamps are rejected.
 */
#include "session/time_stamp.h"

#include <cstddef>

namespace qz {

namespace {

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // January and February count as months of the year before, so that a leap day falls at the end
  // of the counted year.
  y -= m <= 2 ? 1 : 0;
  // Subtracting 399 first makes the division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // As a check, 1970-01-01 gives y 1969, era 4, yoe 369, doy 306, and doe 135080. Then 4 * 146097
  // + 135080 - 719468 = 0.
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // m must be 1 to 12. ServiceTimeStamp tests the month before the day, so kDays is never indexed
  // outside that range.
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}
  // `min` to `max` ASCII digits.
  bool Number(size_t min, size_t max, int& value) {
    size_t digits = 0;
    value = 0;
    while (pos_ < text_.size() && digits < max && text_[pos_] >= '0' && text_[pos_] <= '9') {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    return digits >= min;
  }
  bool Char(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<int64_t> ServiceTimeStamp(std::string_view text) {
  Reader r(Trimmed(text));
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!r.Number(4, 4, year) || !r.Char('-') || !r.Number(1, 2, month) || !r.Char('-') || !r.Number(1, 2, day))
    return std::nullopt;
  // A date with no time reads as 00:00:00, and a time without seconds reads its seconds as 0.
  if (!r.AtEnd()) {
    // One blank between the date and the time: a second one is not a form
    // the service writes.
    if (!r.Char(' ') || !r.Number(1, 2, hour) || !r.Char(':') || !r.Number(1, 2, minute)) return std::nullopt;
    if (!r.AtEnd() && (!r.Char(':') || !r.Number(1, 2, second))) return std::nullopt;
    if (!r.AtEnd()) return std::nullopt;
  }
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
    return std::nullopt;
  const int64_t local = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                        hour * 3600 + minute * 60 + second;
  // For example, "1980-01-01" gives 315532800 local seconds minus 28800, which is 315504000,
  // exactly kEarliestTimeStamp.
  const int64_t utc = local - 8 * 3600;
  if (utc < kEarliestTimeStamp || utc > kLatestTimeStamp) return std::nullopt;
  return utc;
}

}  // namespace qz
