/*
 * Checks a saved file cheaply from outside, without parsing it. Both functions map the GBK path to
 * the host path and refuse anything that is not a regular file. StampOf pairs the file's size with
 * its raw last-write tick count. ContentHash streams the bytes in 64 KiB chunks through 64-bit
 * FNV-1a.
 */
#include "platform/file_stamp.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/file_system.h"
#include "platform/host_files.h"
#include "platform/host_path.h"

namespace qz::files {

std::optional<FileStamp> StampOf(std::string_view gbkPath) {
  const std::string host = HostPath(gbkPath);
  if (host::KindAt(host) != host::Kind::File) return std::nullopt;
  const std::filesystem::path path = host::PathFromUtf8(host);
  std::error_code ec;
  // The error_code overloads turn a failure into nullopt instead of an exception.
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return std::nullopt;
  const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, ec);
  if (ec) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(size), static_cast<std::int64_t>(time.time_since_epoch().count())};
}

std::optional<std::uint64_t> ContentHash(std::string_view gbkPath) {
  const std::string host = HostPath(gbkPath);
  if (host::KindAt(host) != host::Kind::File) return std::nullopt;
  std::ifstream in(host::PathFromUtf8(host), std::ios::binary);
  if (!in) return std::nullopt;
  std::uint64_t hash = 14695981039346656037ull;
  char buffer[64 * 1024];
  // A short final read sets eof and fail and ends the loop, but its gcount bytes are still hashed.
  while (in) {
    in.read(buffer, sizeof buffer);
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash ^= static_cast<unsigned char>(buffer[i]);
      hash *= 1099511628211ull;
    }
  }
  // Only bad() marks a read error; eof with fail is the normal end.
  if (in.bad()) return std::nullopt;
  return hash;
}

}  // namespace qz::files
