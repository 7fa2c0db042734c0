#include "blog/chm_nickname.h"

#include "platform/gbk.h"
#include "platform/safe_name.h"
#include "web/text_ops.h"

namespace qz::blog {

std::string PortraitUrl(const ServiceHosts& hosts, std::string_view qq) {
  return hosts.Url(Host::Portrait, "/fcg-bin/cgi_get_portrait.fcg?uins=" + text::trim(qq) + "&get_nick=1");
}

std::string QuotedNickOfPortraitReply(std::string_view reply) {
  const int a = text::find(reply, ",");
  const int b = text::find(reply, ",", a + 1);
  return text::mid(reply, b + 10, text::length(reply) - b - 15);
}

ChmNames NamesFromPortraitReply(std::string_view reply, std::string_view qqAsTyped) {
  return NamesFromQuotedNick(QuotedNickOfPortraitReply(reply), qqAsTyped);
}

ChmNames NamesFromQuotedNick(std::string quotedNick, std::string_view qqAsTyped) {
  static const std::string kTitleTail = G("\"的日志    QQ:");
  static const std::string kBookTail = G("的日志.chm");
  ChmNames names;
  names.quotedNick = std::move(quotedNick);
  names.nick = names.quotedNick.empty() ? std::string() : names.quotedNick.substr(1);

  // The title is one line of the project file: a line break in a nickname
  // would start lines of its own there (a [FILES] entry naming any file of
  // this machine), so control bytes become blanks in the title.
  std::string nickForTitle = names.quotedNick;
  for (char& c : nickForTitle)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  names.title = nickForTitle + kTitleTail + std::string(qqAsTyped);
  // The compiler writes the book under this name: a nickname is no path.
  names.bookFile = SafeName(names.nick, kBookTail);
  return names;
}

}  // namespace qz::blog
