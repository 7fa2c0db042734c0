#pragma once
// Small file helpers for the capture tests: host paths made the program's
// GBK backslash paths, files written and read back.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_path.h"
#include "support/environment.h"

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

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Sets (or, with nullopt, removes) one environment variable for the life of
// the object.
class EnvOverride {
 public:
  EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (std::getenv(name)) old_ = host::Environment(name);
    SetEnvironment(name, value);
  }
  ~EnvOverride() { SetEnvironment(name_, old_); }
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace qz::test
