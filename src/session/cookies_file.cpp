#include "session/cookies_file.h"

#include "platform/host_files.h"
#include "session/cookies_text.h"

namespace qz {

namespace {

// A cookies file of every site a browser knows stays far below this.
constexpr size_t kMaxFileBytes = 8 << 20;

}  // namespace

CookiesFile ParseCookiesFile(std::string_view text, int64_t now) {
  CookiesFile out;
  ForEachCookiesFileLine(text, [&](std::string_view line, int number) {
    Cookie cookie;
    switch (ReadCookiesLine(line, kUserFileRules, cookie)) {
      case CookiesLine::Blank:
      case CookiesLine::Comment:
        return;
      case CookiesLine::Bad:
        out.badLines.push_back(number);
        return;
      case CookiesLine::Cookie:
        break;
    }
    // 0 is a cookie of the browser's session: it holds until the browser
    // closes, so for the file it is still valid.
    if (cookie.expires != 0 && cookie.expires <= now) {
      ++out.expired;
      return;
    }
    out.session.Set(std::move(cookie));
  });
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
