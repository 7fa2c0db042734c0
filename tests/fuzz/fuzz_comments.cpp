// A comment page turned into the post page's comment block: the reply list
// cut out, the punctuation deleted, the fifteen replacements run.

#include "blog/comment_block.h"
#include "fuzz_support.h"
#include "web/service_hosts.h"
#include "web/text_ops.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  static const ServiceHosts hosts("http://127.0.0.1:8080");
  const std::string fragment = blog::CommentFragment(page);
  QZ_FUZZ_CHECK(fragment.empty() || page.find(fragment) != std::string_view::npos);
  const std::string html = blog::CommentsToHtml(fragment, hosts);
  // What the transformation deletes last is gone from every boundary; the
  // line feeds it deletes first can come back only inside a character.
  for (const char* gone : {"[", "]", "\n"}) QZ_FUZZ_CHECK(text::find(html, gone) == -1);
  return 0;
}
