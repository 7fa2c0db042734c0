/*
 * Builds the text above or below a page template's Content mark. It fills the credit and counter
 * lines from the hosts table and converts the joined text with G, once.
 */
#include "blog/template_lines.h"

#include <algorithm>

#include "platform/gbk.h"

namespace qz::blog {

namespace {

std::string LineText(const TemplateLine& line, const ServiceHosts& hosts) {
  switch (line.kind) {
    case TemplateLine::Kind::Credit:
      return CreditLine(hosts);
    case TemplateLine::Kind::Counter:
      return R"(<span style="display:none"><script language="javascript" type="text/javascript" src=")" +
             hosts.CounterScript() + R"("></script></span>)";
    case TemplateLine::Kind::Text:
    case TemplateLine::Kind::Content:
      break;
  }
  return std::string(line.text);
}

}  // namespace

std::string JoinTemplatePart(std::span<const TemplateLine> lines, TemplatePart part, const ServiceHosts& hosts) {
  const auto content = std::find_if(lines.begin(), lines.end(),
                                    [](const TemplateLine& l) { return l.kind == TemplateLine::Kind::Content; });
  // With no Content mark, Above takes every line and Below takes none, because Below starts at the
  // end.
  const auto begin = part == TemplatePart::Above ? lines.begin() : (content == lines.end() ? content : content + 1);
  const auto end = part == TemplatePart::Above ? content : lines.end();
  std::string joined;
  for (auto line = begin; line != end; ++line) {
    // The break goes before every line but the first, so none follows the last.
    if (line != begin) joined += "\r\n";
    joined += LineText(*line, hosts);
  }
  return G(joined);
}

std::string CreditLine(const ServiceHosts& hosts) {
  return "  <p>由 <a href=\"" + hosts.PublisherHome() + "\" target=\"_blank\">VorlixQQ空间下载器</a> 生成</p>";
}

}  // namespace qz::blog
