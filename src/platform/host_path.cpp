/*
 * Small host helpers: a filesystem path built from UTF-8, an environment variable read as a
 * string, a file opened with fopen, and a file copied over an existing target.
 */
#include <cstdlib>
#include <system_error>

#include "platform/host_path.h"

namespace qz::host {

// The char8_t form converts from UTF-8 whatever the locale.
std::filesystem::path PathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable and an empty one both give an empty string.
  return value ? std::string(value) : std::string();
}

std::FILE* OpenFile(std::string_view utf8Path, const char* mode) {
  return std::fopen(std::string(utf8Path).c_str(), mode);
}

bool CopyFileReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
  // Errors land in ec instead of throwing, so failure shows only as false.
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, ec);
}

}  // namespace qz::host
