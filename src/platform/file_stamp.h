#pragma once
// What a saved file looks like from outside, cheaply: its size and the time
// it was last written. The backup record keeps a file's stamp when the file is
// saved; a file with the same stamp later is taken to hold the same bytes (a
// file rewritten, cut short or replaced by hand gets another stamp), so a
// re-run can leave it as it is without reading it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace qz::files {

struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified = 0;  // the host's own count: compared, never shown
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file `gbkPath`; nullopt for a link (never
// followed), a folder, or nothing there.
std::optional<FileStamp> StampOf(std::string_view gbkPath);

// FNV-1a (64 bits) of the regular file's bytes, read in pieces; nullopt when
// it is no regular file or cannot be read whole.
std::optional<std::uint64_t> ContentHash(std::string_view gbkPath);

}  // namespace qz::files
