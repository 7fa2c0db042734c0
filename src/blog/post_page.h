#pragma once
// The post page: a fixed header that ends inside the div receiving the title,
// the title, the article body, the comment block and a fixed footer. The
// header and footer link index.html and load cmfu.css and bottom.js relative
// to the page; none of those files is written beside the post pages.

#include <span>
#include <string>
#include <string_view>

#include "blog/template_lines.h"
#include "web/service_hosts.h"

namespace qz::blog {

struct PostPageTemplate {
  std::string header;  // GBK, 17 lines
  std::string footer;  // GBK, 20 lines; links the publisher and the page counter
};

// The post page's template: the header's lines, the content mark, the
// footer's lines.
std::span<const TemplateLine> PostPageLines();

// Built once per download: the footer's addresses come from the hosts table.
PostPageTemplate MakePostPageTemplate(const ServiceHosts& hosts);

// header + title + "</div>" + body + "<p><p><p>" + comments + footer.
std::string BuildPostPage(const PostPageTemplate& page, std::string_view title, std::string_view body,
                          std::string_view comments);

}  // namespace qz::blog
