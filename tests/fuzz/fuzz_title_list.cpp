// The title-list page: one lazy match per record, four fields cut from each.

#include "blog/blog_requests.h"
#include "fuzz_support.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  static RegexObject regex;
  static const bool compiled = regex.Compile(blog::TitleRecordPattern());
  QZ_FUZZ_CHECK(compiled);
  fuzz::CheckRecords(regex, page, [](std::string_view record) {
    const blog::TitleRecord r = blog::CutTitleRecord(record);
    return std::vector<std::string>{r.title, r.category, r.date, r.blogId};
  });
  return 0;
}
