/*
 * Reads and writes single cookies.txt lines. ReadCookiesLine splits a line into seven fields,
 * checks them under the given CookiesRules and fills a Cookie. WriteCookiesLine builds a line and
 * shares the HttpOnly prefix and the control-byte test with the reader.
 */
#include "session/cookies_text.h"

#include <cstdint>

namespace qz {

namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

bool IsControlByte(unsigned char c) { return c < 0x20 || c == 0x7f; }

bool ParseFlag(std::string_view text, const CookiesRules& rules, bool& flag) {
  if (text == "TRUE" || (rules.anyFlagCase && text == "true")) return flag = true, true;
  if (text == "FALSE" || (rules.anyFlagCase && text == "false")) return flag = false, true;
  return false;
}

bool AllDigits(std::string_view text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Strict rules take plain digits only. Loose rules cut a fraction of decimal digits, then a minus:
// "1700000000.25" reads as 1700000000 and "-1" as -1, while "." or "-" alone leave nothing and are
// refused.
bool ParseExpiry(std::string_view text, const CookiesRules& rules, int64_t& expires) {
  bool negative = false;
  if (rules.looseExpiry) {
    // Some exporters write a fraction of a second: it is cut off.
    if (const size_t dot = text.find('.'); dot != std::string_view::npos) {
      if (!AllDigits(text.substr(dot + 1))) return false;
      text = text.substr(0, dot);
    }
    if (!text.empty() && text.front() == '-') {
      negative = true;
      text.remove_prefix(1);
    }
  }
  // At most 18 digits keep n below 10^18, within int64_t, so the loop below cannot overflow.
  if (text.empty() || text.size() > 18 || !AllDigits(text)) return false;
  int64_t n = 0;
  for (char c : text) n = n * 10 + (c - '0');
  expires = negative ? -n : n;
  return true;
}

bool HoldsNone(std::string_view field, std::string_view bytes) {
  return field.find_first_of(bytes) == std::string_view::npos;
}

}  // namespace

CookiesLine ReadCookiesLine(std::string_view line, const CookiesRules& rules, Cookie& cookie) {
  cookie = {};
  if (line.find_first_not_of(" \t") == std::string_view::npos) return CookiesLine::Blank;
  // This is checked before the comment test, since the prefix itself starts with '#'.
  if (line.rfind(kHttpOnlyPrefix, 0) == 0) {
    cookie.httpOnly = true;
    line.remove_prefix(kHttpOnlyPrefix.size());
  } else if (line.front() == '#') {
    return CookiesLine::Comment;
  }
  std::string_view f[7];
  size_t count = 0, start = 0;
  // Only six tabs are split on, and everything after the sixth is the value. A value holding tabs
  // still yields seven fields, and the control-byte test below decides whether it is kept.
  for (; count < 6; ++count) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) break;
    f[count] = line.substr(start, tab - start);
    start = tab + 1;
  }
  if (count != 6) return CookiesLine::Bad;
  f[6] = line.substr(start);

  // The include-subdomains flag is checked but not kept; the writer derives it from a leading dot
  // in the domain.
  bool subdomains = false;
  if (f[0].empty() || f[5].empty() || (f[2].empty() && !rules.emptyPathIsRoot) || !ParseFlag(f[1], rules, subdomains) ||
      !ParseFlag(f[3], rules, cookie.secure) || !ParseExpiry(f[4], rules, cookie.expires))
    return CookiesLine::Bad;
  for (int i = 0; i < 6; ++i)
    for (unsigned char c : f[i])
      if (IsControlByte(c)) return CookiesLine::Bad;
  for (unsigned char c : f[6])
    if (IsControlByte(c) && !(c == '\t' && rules.valueTakesTabs)) return CookiesLine::Bad;
  if (rules.plainNames && (!HoldsNone(f[0], " /;") || !HoldsNone(f[5], " =;"))) return CookiesLine::Bad;

  cookie.domain = std::string(f[0]);
  cookie.path = f[2].empty() ? "/" : std::string(f[2]);
  cookie.name = std::string(f[5]);
  cookie.value = std::string(f[6]);
  return CookiesLine::Cookie;
}

std::string WriteCookiesLine(const Cookie& c) {
  // A negative expiry is refused because strict reading takes no minus sign.
  if (c.domain.empty() || c.name.empty() || c.path.empty() || c.expires < 0) return {};
  // Tab, CR and LF are control bytes, so no field can add a field or a line of its own.
  for (const std::string* field : {&c.domain, &c.path, &c.name, &c.value})
    for (unsigned char b : *field)
      if (IsControlByte(b)) return {};
  if (c.domain.front() == '#') return {};  // would read back as a comment
  std::string line = c.httpOnly ? std::string(kHttpOnlyPrefix) : std::string();
  line += c.domain + '\t' + (c.domain.front() == '.' ? "TRUE" : "FALSE") + '\t' + c.path + '\t' +
          (c.secure ? "TRUE" : "FALSE") + '\t' + std::to_string(c.expires) + '\t' + c.name + '\t' + c.value + '\n';
  return line;
}

}  // namespace qz
