#include "blog/template_lines.h"

#include "platform/gbk.h"

namespace qz::blog {

std::string JoinTemplateLines(std::initializer_list<std::string_view> utf8Lines) {
  std::string joined;
  bool first = true;
  for (std::string_view line : utf8Lines) {
    if (!first) joined += "\r\n";
    joined += line;
    first = false;
  }
  return G(joined);
}

std::string CreditLine(const ServiceHosts& hosts) {
  return "  <p>由 <a href=\"" + hosts.PublisherHome() + "\" target=\"_blank\">VorlixQQ空间下载器</a> 生成</p>";
}

}  // namespace qz::blog
