/*
 * Gives string helpers that use 1-based positions and report "not found" as -1. Searching and
 * blank handling move one character at a time, where a byte that isLeadByte accepts starts a
 * two-byte character. That way a match never begins on a character's second byte. Cutting helpers
 * (mid, left, right, replaceAt) work on raw bytes and clamp out-of-range counts instead of
 * failing.
 */
#include "web/text_ops.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace qz::text {

namespace {

// 0-based index of the first occurrence of `s` at or after `from`, at a
// character boundary counted from `from`; npos when none.
size_t findAtBoundary(std::string_view t, std::string_view s, size_t from) {
  // An empty needle matches right at `from`, as long as `from` is inside the text.
  if (s.empty()) return from < t.size() ? from : std::string_view::npos;
  if (s.size() > t.size()) return std::string_view::npos;
  const size_t last = t.size() - s.size();
  size_t i = from;
  while (i <= last) {
    if (t[i] == s[0] && std::memcmp(t.data() + i, s.data(), s.size()) == 0) return i;
    // Stepping by the character's width keeps every candidate on a character boundary.
    i += isLeadByte(static_cast<unsigned char>(t[i])) ? 2 : 1;
  }
  return std::string_view::npos;
}

bool isBlankAt(std::string_view t, size_t i, size_t& width) {
  if (t[i] == ' ') {
    width = 1;
    return true;
  }
  // Besides the ASCII space, the two-byte pair 0xA1 0xA1 is also a blank.
  if (static_cast<unsigned char>(t[i]) == 0xA1 && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) == 0xA1) {
    width = 2;
    return true;
  }
  width = isLeadByte(static_cast<unsigned char>(t[i])) ? 2 : 1;
  return false;
}

}  // namespace

int length(std::string_view t) { return static_cast<int>(t.size()); }

// A start below 1 counts as 1; for example, find("abcab", "b", 3) searches from index 2, finds
// index 4 and returns 5.
int find(std::string_view t, std::string_view s, int start) {
  if (start < 1) start = 1;
  const size_t from = static_cast<size_t>(start - 1);
  if (from >= t.size()) return -1;
  const size_t at = findAtBoundary(t, s, from);
  return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

// A count that runs past the end is cut short by substr, so mid("abc", 2, 99) gives "bc".
Text mid(std::string_view t, int start, int n) {
  if (start < 1 || n <= 0 || start > length(t)) return {};
  return Text(t.substr(static_cast<size_t>(start - 1), static_cast<size_t>(n)));
}

Text left(std::string_view t, int n) {
  if (n <= 0) return {};
  return Text(t.substr(0, static_cast<size_t>(n)));
}

Text right(std::string_view t, int n) {
  if (n <= 0) return {};
  if (static_cast<size_t>(n) >= t.size()) return Text(t);
  return Text(t.substr(t.size() - static_cast<size_t>(n)));
}

Text removeSpaces(std::string_view t) {
  Text out;
  out.reserve(t.size());
  size_t i = 0;
  while (i < t.size()) {
    size_t w = 1;
    const bool blank = isBlankAt(t, i, w);
    if (!blank) out.append(t.substr(i, w));
    i += w;
  }
  return out;
}

// Blanks inside the text stay; only the leading and trailing runs go.
Text trim(std::string_view t) {
  // Leading run: walk character by character from the start.
  size_t begin = 0;
  while (begin < t.size()) {
    size_t w = 1;
    if (!isBlankAt(t, begin, w)) break;
    begin += w;
  }
  // Trailing run: only characters that are whole blanks count, so walk the
  // boundaries forward and remember where the last non-blank character ends.
  size_t end = begin;
  size_t i = begin;
  while (i < t.size()) {
    size_t w = 1;
    const bool blank = isBlankAt(t, i, w);
    i += w;
    // The end moves only past non-blank characters, so an all-blank text gives an empty result;
    // the min keeps a two-byte width from reaching past the last byte.
    if (!blank) end = std::min(i, t.size());
  }
  return Text(t.substr(begin, end - begin));
}

// Matches do not overlap, and the scan resumes after each one: replaceAll("aaa", "aa", "b") gives
// "ba". An empty needle returns the text unchanged.
Text replaceAll(std::string_view t, std::string_view s, std::string_view r) {
  if (s.empty()) return Text(t);
  Text out;
  out.reserve(t.size());
  size_t pos = 0;
  while (pos < t.size()) {
    const size_t at = findAtBoundary(t, s, pos);
    if (at == std::string_view::npos) break;
    out.append(t.substr(pos, at - pos));
    out.append(r);
    pos = at + s.size();
  }
  if (pos < t.size()) out.append(t.substr(pos));
  return out;
}

// A p past the end appends r; n is clamped to the bytes that are left, so n <= 0 only inserts.
Text replaceAt(std::string_view t, int p, int n, std::string_view r) {
  if (p < 1) p = 1;
  const size_t at = std::min(static_cast<size_t>(p - 1), t.size());
  const size_t count = n <= 0 ? 0 : std::min(static_cast<size_t>(n), t.size() - at);
  Text out(t.substr(0, at));
  out.append(r);
  out.append(t.substr(at + count));
  return out;
}

// Reads optional blanks and a sign, then digits up to the first other byte: "12ab" gives 12, and
// "" gives 0.
int toInteger(std::string_view t) {
  size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    negative = t[i] == '-';
    ++i;
  }
  long long value = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
    // Accumulation stops once the value passes INT_MAX + 1, so the long long cannot overflow;
    // "-2147483648" still gives INT_MIN, and "99999999999" gives INT_MAX.
    if (value <= static_cast<long long>(INT_MAX) + 1) value = value * 10 + (t[i] - '0');
    ++i;
  }
  if (negative) value = -value;
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

Text numberToText(long long x) { return std::to_string(x); }

// NaN and infinities print as "0"; whole values below 1e15 print without a fraction (3.0 gives
// "3"); others use 13 significant digits (2.5 gives "2.5").
Text numberToText(double x) {
  if (std::isnan(x) || std::isinf(x)) return "0";
  if (x == std::trunc(x) && std::fabs(x) < 1e15) return std::to_string(static_cast<long long>(x));
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.13g", x);
  return buf;
}

// Text ends at the first zero byte, and the bytes after it are dropped.
Text bytesToText(std::string_view b) {
  const size_t zero = b.find('\0');
  return Text(zero == std::string_view::npos ? b : b.substr(0, zero));
}

}  // namespace qz::text
