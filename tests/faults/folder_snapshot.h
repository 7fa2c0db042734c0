#pragma once
// What a folder holds, recursively: every entry by its path relative to the
// folder ("/"-separated, UTF-8) with its kind and, for a file, its size and a
// hash of its bytes. Two snapshots taken around a run show what the run wrote
// and where.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qz::test {

struct SnapshotEntry {
  bool folder = false;
  std::uint64_t size = 0;
  std::uint64_t hash = 0;  // FNV-1a of a file's bytes
  bool operator==(const SnapshotEntry&) const = default;
};

using Snapshot = std::map<std::string, SnapshotEntry>;

// Symbolic links are listed as files holding their target, never followed.
// The record folder of a download root (.qzdl) is left out.
// Every occurrence of `neutral` (the address of the service, whose port
// changes from run to run) in a file of up to 16 MiB is hashed as "{service}".
Snapshot TakeSnapshot(const std::string& hostDir, const std::string& neutral = {});

// The paths added, removed or changed between `before` and `after`.
std::vector<std::string> ChangedPaths(const Snapshot& before, const Snapshot& after);

// The paths of `changed` that are neither `inside` nor below it.
std::vector<std::string> PathsOutside(const std::vector<std::string>& changed, const std::string& inside);

// A readable list of how `actual` differs from `expected` (empty when equal).
std::string DescribeDifference(const Snapshot& expected, const Snapshot& actual);

}  // namespace qz::test
