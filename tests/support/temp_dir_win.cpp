#include <windows.h>

#include <random>
#include <system_error>

#include "platform/host_path.h"
#include "support/temp_dir.h"

namespace qz::test {

TempDir::TempDir() {
  wchar_t base[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  if (n == 0 || n > MAX_PATH) return;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::path(base) / (L"qzdl-test-" + std::to_wstring(random()));
    // Created exclusively: an existing folder is never taken over.
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      // With slashes, as the file layer writes host paths.
      path_ = host::Utf8FromPath(candidate.generic_wstring());
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(host::PathFromUtf8(path_), ec);
}

}  // namespace qz::test
