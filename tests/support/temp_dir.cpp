/*
 * Makes a unique folder with mkdtemp, which replaces the six X characters and creates the folder.
 * The destructor removes it with everything inside.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <system_error>

namespace qz::test {

TempDir::TempDir(const std::string& prefix) {
  std::error_code ec;
  // On error the temporary path is empty, so the pattern becomes relative to the working
  // directory.
  std::string pattern = (std::filesystem::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  if (char* made = mkdtemp(pattern.data())) path_ = made;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

}  // namespace qz::test
