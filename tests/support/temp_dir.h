#pragma once
// A temporary folder per test, deleted with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace qz::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // UTF-8 host path without a trailing separator.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace qz::test
