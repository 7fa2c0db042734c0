#pragma once
// The list page 目录.html: a table of every listed post with a link to its
// post page. The e-book's index.html reuses the header and the footer byte for
// byte.

#include <span>
#include <string>
#include <string_view>

#include "blog/post_names.h"
#include "blog/template_lines.h"
#include "platform/report_list.h"
#include "web/service_hosts.h"

namespace qz::blog {

// The list page's template: the header's lines, the content mark where the
// rows go, the footer's lines.
std::span<const TemplateLine> ListPageLines();

// GBK, 28 lines, ending with the table's opening tag. It links no address;
// it takes the hosts like the footer so that both are called alike.
std::string ListPageHeader(const ServiceHosts& hosts);
// GBK, 7 lines; links the publisher's home page.
std::string ListPageFooter(const ServiceHosts& hosts);

// One table row, ending with CR LF: number, title linked to `link` (the
// page's path relative to the root), category, date.
std::string ListPageRow(std::string_view number, std::string_view title, std::string_view category,
                        std::string_view date, std::string_view link);
// The same, linked to the page the post's number alone names.
std::string ListPageRow(std::string_view number, std::string_view title, std::string_view category,
                        std::string_view date);

// Header + one row per row of 超级列表框_日志, in the list's current order,
// each linked to the page `names` give the post + footer.
std::string BuildListPage(const ServiceHosts& hosts, const ReportList& blogList, const PostNames& names = {});

}  // namespace qz::blog
