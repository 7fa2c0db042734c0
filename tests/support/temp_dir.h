#pragma once
// A temporary folder per test, deleted with everything in it when the test ends.

#include <filesystem>
#include <string>

namespace qz::test {

class TempDir {
 public:
  // A new folder named `prefix` and six random characters in the system's
  // temporary folder; path() is empty when none could be made.
  explicit TempDir(const std::string& prefix = "qzdl-test");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  // UTF-8 host path without a trailing separator.
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace qz::test
