#pragma once
// What the generated pages share: how template lines are joined and the
// credit line that links the publisher's home page.

#include <initializer_list>
#include <string>
#include <string_view>

#include "web/service_hosts.h"

namespace qz::blog {

// UTF-8 template lines as one GBK text: lines joined by CR LF, no break after
// the last one.
std::string JoinTemplateLines(std::initializer_list<std::string_view> utf8Lines);

// The small credit line of the page footers (UTF-8), linking the publisher's
// home page.
std::string CreditLine(const ServiceHosts& hosts);

}  // namespace qz::blog
