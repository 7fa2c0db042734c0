/*
 * Records a folder tree as a map from each "/"-separated relative path to its kind, size and
 * FNV-1a hash, then compares such maps. TakeSnapshot walks the tree without following links and
 * leaves out the record folder. It hashes a link by its target text and a file by its bytes, with
 * the service address replaced in files of up to 16 MiB. ChangedPaths, PathsOutside and
 * DescribeDifference work on the maps alone.
 */
#include "folder_snapshot.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "record/backup_record.h"

namespace qz::test {

namespace fs = std::filesystem;

namespace {

// One FNV-1a step per byte: xor, then multiply by the 64-bit prime. `size` counts the bytes fed,
// so a link's size is the length of its "link to …" text.
void HashBytes(SnapshotEntry& entry, const char* data, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    entry.hash ^= static_cast<unsigned char>(data[i]);
    entry.hash *= 1099511628211ull;
  }
  entry.size += n;
}

void HashFile(SnapshotEntry& entry, const fs::path& path, const std::string& neutral) {
  // Only files up to this size are read whole into memory for the replacement; larger ones are
  // streamed and hashed unchanged.
  constexpr std::uintmax_t kNeutralisedBytes = 16u << 20;
  entry.hash = 14695981039346656037ull;
  std::ifstream in(path, std::ios::binary);
  std::error_code ec;
  if (!neutral.empty() && fs::file_size(path, ec) <= kNeutralisedBytes) {
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The next search starts 9 bytes on, the length of "{service}", so the text just put in is
    // never searched again.
    for (size_t at = bytes.find(neutral); at != std::string::npos; at = bytes.find(neutral, at + 9))
      bytes.replace(at, neutral.size(), "{service}");
    HashBytes(entry, bytes.data(), bytes.size());
    return;
  }
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) HashBytes(entry, buf, static_cast<size_t>(in.gcount()));
}

}  // namespace

Snapshot TakeSnapshot(const std::string& hostDir, const std::string& neutral) {
  Snapshot snapshot;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(hostDir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    // Lexically: fs::relative resolves links, which would file a planted link
    // under the path of what it points at.
    const std::string relative = it->path().lexically_relative(hostDir).generic_string();
    SnapshotEntry entry;
    // The record a download root keeps of itself changes with every run
    // that writes there; what it holds is tested by name.
    if (it->path().filename() == kRecordFolder && !it->is_symlink(ec) && it->is_directory(ec)) {
      // Skips the record folder and all below it; no entry is added for it.
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_symlink(ec)) {
      const std::string target = "link to " + fs::read_symlink(it->path(), ec).string();
      HashBytes(entry, target.data(), target.size());
    } else if (it->is_directory(ec)) {
      entry.folder = true;
    } else {
      HashFile(entry, it->path(), neutral);
    }
    snapshot[relative] = std::move(entry);
  }
  return snapshot;
}

std::vector<std::string> ChangedPaths(const Snapshot& before, const Snapshot& after) {
  std::vector<std::string> changed;
  for (const auto& [path, entry] : after) {
    const auto old = before.find(path);
    // Paths added or changed come first, in sorted order; the second loop adds the removed ones.
    if (old == before.end() || !(old->second == entry)) changed.push_back(path);
  }
  for (const auto& [path, entry] : before)
    if (!after.count(path)) changed.push_back(path);
  return changed;
}

std::vector<std::string> PathsOutside(const std::vector<std::string>& changed, const std::string& inside) {
  std::vector<std::string> outside;
  for (const auto& path : changed)
    if (path != inside && path.rfind(inside + "/", 0) != 0) outside.push_back(path);
  return outside;
}

std::string DescribeDifference(const Snapshot& expected, const Snapshot& actual) {
  std::string text;
  for (const auto& [path, entry] : expected) {
    const auto got = actual.find(path);
    if (got == actual.end()) text += "  missing: " + path + "\n";
    else if (!(got->second == entry))
      text += "  differs: " + path + " (" + std::to_string(got->second.size) + " bytes, expected " +
              std::to_string(entry.size) + ")\n";
  }
  for (const auto& [path, entry] : actual)
    if (!expected.count(path)) text += "  extra: " + path + "\n";
  return text;
}

}  // namespace qz::test
