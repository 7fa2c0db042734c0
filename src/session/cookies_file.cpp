#include "session/cookies_file.h"

#include "platform/host_files.h"

namespace qz {

namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";
// A cookies file of every site a browser knows stays far below this.
constexpr size_t kMaxFileBytes = 8 << 20;

std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  while (fields.size() < 6) {
    const size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) break;
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  // The value is the rest of the line: it may hold blanks, '=' and even tabs.
  fields.push_back(line.substr(start));
  return fields;
}

bool ParseFlag(std::string_view text, bool& flag) {
  if (text == "TRUE" || text == "true") return flag = true, true;
  if (text == "FALSE" || text == "false") return flag = false, true;
  return false;
}

// Whole seconds; some exporters write a fraction, which is cut off.
bool ParseExpiry(std::string_view text, int64_t& expires) {
  if (text.empty()) return false;
  const size_t dot = text.find('.');
  std::string_view whole = text.substr(0, dot);
  if (dot != std::string_view::npos) {
    const std::string_view fraction = text.substr(dot + 1);
    for (char c : fraction)
      if (c < '0' || c > '9') return false;
  }
  bool negative = false;
  if (!whole.empty() && whole.front() == '-') {
    negative = true;
    whole.remove_prefix(1);
  }
  if (whole.empty() || whole.size() > 18) return false;
  int64_t n = 0;
  for (char c : whole) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  expires = negative ? -n : n;
  return true;
}

bool ParseCookieLine(std::string_view line, Cookie& cookie) {
  if (line.rfind(kHttpOnlyPrefix, 0) == 0) {
    cookie.httpOnly = true;
    line.remove_prefix(kHttpOnlyPrefix.size());
  }
  const std::vector<std::string_view> f = SplitTabs(line);
  if (f.size() != 7) return false;
  bool subdomains = false;
  if (f[0].empty() || f[5].empty() || !ParseFlag(f[1], subdomains) || !ParseFlag(f[3], cookie.secure) ||
      !ParseExpiry(f[4], cookie.expires))
    return false;
  for (char c : f[0])
    if (c == ' ' || c == '/' || c == ';') return false;
  for (char c : f[5])
    if (c == ' ' || c == '=' || c == ';') return false;
  for (unsigned char c : f[6])
    if (c < 0x20 && c != '\t') return false;
  cookie.domain = std::string(f[0]);
  cookie.path = f[2].empty() ? "/" : std::string(f[2]);
  cookie.name = std::string(f[5]);
  cookie.value = std::string(f[6]);
  return true;
}

}  // namespace

CookiesFile ParseCookiesFile(std::string_view text, int64_t now) {
  CookiesFile out;
  int number = 0;
  size_t start = 0;
  // A byte-order mark in front of the first line is no part of it.
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) start = 3;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (line.front() == '#' && line.rfind(kHttpOnlyPrefix, 0) != 0) continue;
    Cookie cookie;
    if (!ParseCookieLine(line, cookie)) {
      out.badLines.push_back(number);
      continue;
    }
    // 0 is a cookie of the browser's session: it holds until the browser
    // closes, so for the file it is still valid.
    if (cookie.expires != 0 && cookie.expires <= now) {
      ++out.expired;
      continue;
    }
    out.session.Set(std::move(cookie));
  }
  return out;
}

bool ReadCookiesFile(const std::string& hostPath, int64_t now, CookiesFile& out, std::string& error) {
  // Only a regular file: a pipe with no writer would wait for ever, and a
  // device like /dev/zero has no end to read up to.
  std::string text;
  switch (host::ReadRegularFile(hostPath, kMaxFileBytes, text)) {
    case host::ReadOutcome::Done:
      break;
    case host::ReadOutcome::NotRegular:
      error = "the cookies file " + hostPath + " is not a regular file (a folder, a pipe or a device)";
      return false;
    case host::ReadOutcome::TooLarge:
      error = "the cookies file " + hostPath + " is too large to be a cookies file";
      return false;
    case host::ReadOutcome::Missing:
    case host::ReadOutcome::Failed:
      error = "cannot read the cookies file " + hostPath;
      return false;
  }
  out = ParseCookiesFile(text, now);
  if (out.session.empty()) {
    error = "the cookies file " + hostPath + " holds no valid cookie";
    if (out.expired > 0) error += " (" + std::to_string(out.expired) + " expired)";
    if (!out.badLines.empty()) error += " (" + std::to_string(out.badLines.size()) + " lines not understood)";
    return false;
  }
  return true;
}

}  // namespace qz
