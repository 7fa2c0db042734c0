// The portrait reply: the nickname cut at fixed offsets from its second
// comma, the book's title and file name made from it.

#include "blog/chm_nickname.h"
#include "fuzz_support.h"
#include "platform/file_system.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  const blog::ChmNames names = blog::NamesFromPortraitReply(reply, "10001");
  QZ_FUZZ_CHECK(names.quotedNick.empty() || reply.find(names.quotedNick) != std::string_view::npos);
  // The title is one line of the project file; the book one name in the root.
  for (const char c : names.title) QZ_FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20);
  QZ_FUZZ_CHECK(!names.bookFile.empty());
  QZ_FUZZ_CHECK(files::HostPath(names.bookFile).find('/') == std::string::npos);
  return 0;
}
