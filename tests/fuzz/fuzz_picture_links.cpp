// Pointing a page at a picture's local copy: the rewrite loop must end for
// every address (empty ones and ones inside their own local name included)
// and leave no occurrence of the address behind when it rewrote the page.

#include "blog/picture_links.h"
#include "fuzz_support.h"
#include "web/text_ops.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::SplitInput(data, size, 3);
  const std::string_view page = parts[0], address = parts[1], localName = parts[2];
  const blog::PictureLinkResult result = blog::PointPageAtPicture(page, address, localName);
  if (result.replacements > 0) {
    QZ_FUZZ_CHECK(!address.empty());
    QZ_FUZZ_CHECK(text::find(result.page, address) == -1);
  } else {
    QZ_FUZZ_CHECK(result.page == page);
  }
  if (address.empty()) QZ_FUZZ_CHECK(result.replacements == 0);
  return 0;
}
