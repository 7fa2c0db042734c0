// The safe-name rule: whatever the service calls a post, a category, an
// album, a photo or a video, the result is one non-empty path component that
// no host reads as a separator, a parent or a device, and it comes back
// byte for byte from the host's file names.

#include "fuzz_support.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/safe_name.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view name(reinterpret_cast<const char*>(data), size);
  for (const std::string_view suffix : {std::string_view(), std::string_view("12.jpg")}) {
    const std::string safe = SafeName(name, suffix);
    QZ_FUZZ_CHECK(!safe.empty());
    QZ_FUZZ_CHECK(safe.size() <= kMaxNameBytes + suffix.size() + 1);
    QZ_FUZZ_CHECK(safe.ends_with(suffix));
    // A safe name is its own safe name (unless the device mark pushed it
    // past the length the rule keeps).
    if (suffix.empty() && safe.size() <= kMaxNameBytes) QZ_FUZZ_CHECK(SafeName(safe) == safe);
    const std::string host = files::HostPath(safe);
    QZ_FUZZ_CHECK(host.find('/') == std::string::npos && host.find('\0') == std::string::npos);
    QZ_FUZZ_CHECK(host != "." && host != "..");
    // Every character converts, and converts back to the same bytes, so a
    // listed folder names the file the download wrote.
    QZ_FUZZ_CHECK(host.find("\xEF\xBF\xBD") == std::string::npos);
    QZ_FUZZ_CHECK(gbk::fromUtf8(host) == safe);
  }
  return 0;
}
