/*
 * Reads a cell's date-time with a small cursor reader and writes it as a fixed-width digit key.
 * DateReader skips blanks before each token, reads bounded digit runs and matches separators.
 * ReadDateTime drives it through the date and then an optional time, and checks ranges only once
 * the whole text has matched.
 */
#include "blog/sort_list_date.h"

#include <array>
#include <cctype>
#include <cstdio>

#include "platform/gbk.h"

namespace qz::blog {

namespace {

// Walks the text, reading numbers and separators; any mismatch fails.
class DateReader {
 public:
  explicit DateReader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  // Reads at most maxDigits digits. A year written "20091" reads 2009 and leaves the 1 for the
  // separator check, which rejects it.
  bool Number(int maxDigits, int& value) {
    SkipBlanks();
    size_t digits = 0;
    value = 0;
    while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) &&
           digits < static_cast<size_t>(maxDigits)) {
      value = value * 10 + (text_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }
  // One of `separators` at the current place; returns its index, or -1.
  template <size_t N>
  int Separator(const std::array<std::string, N>& separators) {
    SkipBlanks();
    for (size_t i = 0; i < N; ++i)
      if (text_.substr(pos_, separators[i].size()) == separators[i]) {
        pos_ += separators[i].size();
        return static_cast<int>(i);
      }
    return -1;
  }
  bool Expect(const std::string& s) {
    SkipBlanks();
    if (text_.substr(pos_, s.size()) != s) return false;
    pos_ += s.size();
    return true;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

struct DateTime {
  int year = 100, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

bool ReadDateTime(std::string_view text, DateTime& out) {
  static const std::string kYear = G("年"), kMonth = G("月"), kDay = G("日");
  static const std::string kHour = G("时"), kMinute = G("分"), kSecond = G("秒");
  DateReader r(text);
  DateTime t;
  if (!r.Number(4, t.year)) return false;
  // The separator found here fixes the form. Index 3 is the Chinese year mark; any other index
  // names the ASCII mark that must come again after the month, so "2009-5/12" fails.
  const int sep = r.Separator(std::array<std::string, 4>{"-", "/", ".", kYear});
  if (sep < 0 || !r.Number(2, t.month)) return false;
  const bool chinese = sep == 3;
  if (chinese ? !r.Expect(kMonth) : !r.Expect(std::string(1, "-/."[sep]))) return false;
  if (!r.Number(2, t.day)) return false;
  if (chinese && !r.Expect(kDay)) return false;
  if (!r.AtEnd()) {
    if (!r.Number(2, t.hour)) return false;
    const int timeSep = r.Separator(std::array<std::string, 2>{":", kHour});
    if (timeSep < 0 || !r.Number(2, t.minute)) return false;
    if (timeSep == 0) {
      // Seconds may be left out after a colon, but a colon with no digits after it fails.
      if (r.Separator(std::array<std::string, 1>{":"}) == 0 && !r.Number(2, t.second)) return false;
    } else {
      if (!r.Expect(kMinute)) return false;
      // A second count must carry its mark. With no digits the reader stays put, and AtEnd
      // decides.
      if (r.Number(2, t.second) && !r.Expect(kSecond)) return false;
    }
  }
  if (!r.AtEnd()) return false;
  // Ranges are checked only after the text has matched. So "2009-2-29" parses but fails here,
  // because 2009 is not a leap year.
  if (t.year < 100 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 59)
    return false;
  // out is written only on success, so a rejected text leaves the caller's defaults in place.
  out = t;
  return true;
}

}  // namespace

std::string DateTimeKey(std::string_view text) {
  DateTime t;
  // The result is ignored: on failure t keeps 0100-01-01 00:00:00, the earliest key.
  ReadDateTime(text, t);
  // Each part: "0000" put in front of its decimal text, the last 4 (year) or
  // 2 (the others) characters kept.
  const auto part = [](int value, size_t width) {
    const std::string padded = "0000" + std::to_string(value);
    // For example, month 5 gives "00005", whose last 2 are "05"; year 2009 gives "00002009", whose
    // last 4 are "2009".
    return padded.substr(padded.size() - width);
  };
  return part(t.year, 4) + part(t.month, 2) + part(t.day, 2) + part(t.hour, 2) + part(t.minute, 2) + part(t.second, 2);
}

}  // namespace qz::blog
