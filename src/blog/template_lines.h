#pragma once
// What the generated pages share: a page template as one table of lines, how
// its lines are joined, and the credit line that links the publisher's home
// page.

#include <span>
#include <string>
#include <string_view>

#include "web/service_hosts.h"

namespace qz::blog {

// One line of a page template. A template is one table: the lines above the
// page's own content, the Content mark where that content goes, and the
// lines below it.
struct TemplateLine {
  enum class Kind {
    Text,     // `text` (UTF-8) as it stands
    Content,  // the page's own content: title and body, or the list's rows
    Credit,   // CreditLine(hosts)
    Counter,  // the hidden page counter script of the hosts table
  };
  std::string_view text;
  Kind kind = Kind::Text;
};

inline constexpr TemplateLine kContentMark{{}, TemplateLine::Kind::Content};
inline constexpr TemplateLine kCreditMark{{}, TemplateLine::Kind::Credit};
inline constexpr TemplateLine kCounterMark{{}, TemplateLine::Kind::Counter};

enum class TemplatePart { Above, Below };

// The lines above or below the Content mark as one GBK text: lines joined by
// CR LF, no break after the last one, the host lines filled in.
std::string JoinTemplatePart(std::span<const TemplateLine> lines, TemplatePart part, const ServiceHosts& hosts);

// The small credit line of the page footers (UTF-8), linking the publisher's
// home page.
std::string CreditLine(const ServiceHosts& hosts);

}  // namespace qz::blog
