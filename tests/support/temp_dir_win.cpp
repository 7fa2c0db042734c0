#include <windows.h>

#include <random>
#include <system_error>

#include "support/temp_dir.h"
#include "support/wide_text_win.h"

namespace qz::test {

TempDir::TempDir(const std::string& prefix) {
  wchar_t base[MAX_PATH + 1];
  const DWORD n = GetTempPathW(MAX_PATH + 1, base);
  if (n == 0 || n > MAX_PATH) return;
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        std::filesystem::path(base) / (WideFromUtf8(prefix) + L"-" + std::to_wstring(random()));
    // Created exclusively: an existing folder is never taken over.
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      // With slashes, as the file layer writes host paths.
      path_ = Utf8FromWide(candidate.generic_wstring());
      return;
    }
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(std::filesystem::path(WideFromUtf8(path_)), ec);
}

}  // namespace qz::test
