#pragma once
// Small file helpers for the capture tests: host paths made the program's
// GBK backslash paths, files written and read back.

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_path.h"
#include "support/env_override.h"
#include "support/read_file_bytes.h"

namespace qz::test {

// A host path (UTF-8, slashes) as the program's GBK backslash path.
inline std::string Gbk(const std::string& hostPath) {
  std::string out = gbk::fromUtf8(hostPath);
  for (char& c : out)
    if (c == '/') c = '\\';
  return out;
}

// A host path from UTF-8 text: never a narrow string straight into a path,
// which Windows would read in its ANSI code page.
inline std::filesystem::path U8(const std::string& utf8) { return host::PathFromUtf8(utf8); }

inline void Touch(const std::filesystem::path& path, const std::string& bytes = "x") {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The capture tests' name for ReadFileBytes.
inline std::string Slurp(const std::filesystem::path& path) { return ReadFileBytes(path); }

}  // namespace qz::test
