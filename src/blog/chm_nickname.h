#pragma once
// The account's nickname from the portrait service, and the book's title and
// file name made from it.

#include <string>
#include <string_view>

#include "web/service_hosts.h"

namespace qz::blog {

// The portrait request for the QQ number (blanks trimmed at both ends).
std::string PortraitUrl(const ServiceHosts& hosts, std::string_view qq);

struct ChmNames {
  std::string quotedNick;  // P: the nickname with its opening quote
  std::string title;       // T: P + "\"的日志    QQ:" + the QQ number as typed
  std::string nick;        // N: P without its first byte
  std::string bookFile;    // N + "的日志.chm", made safe as a file name
};

// P is cut at fixed offsets from the second comma of the reply: it starts
// 9 bytes after that comma and ends 6 bytes before the reply's end. A reply
// with fewer than two commas counts that comma at -1.
ChmNames NamesFromPortraitReply(std::string_view reply, std::string_view qqAsTyped);
// P as cut from a portrait reply by the rule above.
std::string QuotedNickOfPortraitReply(std::string_view reply);
// The names made from P, however it was read.
ChmNames NamesFromQuotedNick(std::string quotedNick, std::string_view qqAsTyped);

}  // namespace qz::blog
