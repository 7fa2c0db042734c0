// The title-list page: one lazy match per record, four fields cut from each.
// Matches lie inside the page, in order, without overlap; every field is a
// piece of its record.

#include "blog/blog_requests.h"
#include "fuzz_input.h"
#include "web/regex_object.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  static RegexObject regex;
  static const bool compiled = regex.Compile(blog::TitleRecordPattern());
  QZ_FUZZ_CHECK(compiled);
  size_t end = 0;
  for (const SearchResult& m : regex.SearchAll(page)) {
    QZ_FUZZ_CHECK(m.offset >= end && m.offset + m.length <= page.size());
    end = m.offset + m.length;
    const std::string record = MatchText(m, page);
    const blog::TitleRecord fields = blog::CutTitleRecord(record);
    for (const std::string* field : {&fields.title, &fields.category, &fields.date, &fields.blogId})
      QZ_FUZZ_CHECK(field->empty() || record.find(*field) != std::string::npos);
  }
  return 0;
}
