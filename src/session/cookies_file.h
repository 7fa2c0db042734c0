#pragma once
// The Netscape cookies file that browser extensions export (and other
// downloaders read), read tolerantly: a line that is no cookie is skipped and
// counted, and the forms exporters vary in are taken (session/cookies_text.h
// has the lines and the rules).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "session/session.h"

namespace qz {

struct CookiesFile {
  Session session;
  // 1-based numbers of the lines that are no cookie and no comment. Only
  // the numbers: a line may hold a secret value.
  std::vector<int> badLines;
  int expired = 0;  // cookies dropped because their time had passed
};

// Reads the text of a cookies file; cookies whose expiry is at or before
// `now` are dropped. CRLF line ends are taken like LF.
CookiesFile ParseCookiesFile(std::string_view text, int64_t now);

// Reads the file at `hostPath`. False, with `error` saying why (never a
// cookie value), when it cannot be read, is no regular file (a folder, a
// pipe, a device: refused without waiting on it), is larger than any cookies
// file, or holds no cookie that is still valid.
bool ReadCookiesFile(const std::string& hostPath, int64_t now, CookiesFile& out, std::string& error);

}  // namespace qz
