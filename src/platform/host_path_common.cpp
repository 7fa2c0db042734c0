#include "platform/host_path.h"

namespace qz::host {

// The char8_t forms convert from and to UTF-8 on every system (UTF-16 on Windows).
std::string Utf8FromPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace qz::host
