#include <cstdlib>
#include <system_error>

#include "platform/host_path.h"

namespace qz::host {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::FILE* OpenFile(std::string_view utf8Path, const char* mode) {
  return std::fopen(std::string(utf8Path).c_str(), mode);
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace qz::host
