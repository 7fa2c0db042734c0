// The record's folder is hidden from the system's file views: on Windows by
// the hidden attribute (a leading dot hides nothing there), elsewhere by its
// leading dot alone. Only a real folder is marked; a link is never followed.
// (windows.h is kept out of the other file tests: its macros rename CopyFile,
// MoveFile and DeleteFile.)

#include <gtest/gtest.h>

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_path.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

namespace stdfs = std::filesystem;

// Only a real folder is hidden; on Windows it carries the hidden attribute
// afterwards (a name without a leading dot, which Windows would not hide by
// itself), and hiding it again keeps it so.
TEST(HiddenFolder, OnlyARealFolderIsHidden) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string folder = base + "\\" + G("记录");
  ASSERT_TRUE(files::CreateFolder(folder));
  ASSERT_TRUE(files::WriteFile(base + "\\file.txt", "x"));
  for (int again = 0; again < 2; ++again) EXPECT_TRUE(files::HideFolder(folder)) << again;
#ifdef _WIN32
  const DWORD attributes = GetFileAttributesW(host::PathFromUtf8(files::HostPath(folder)).wstring().c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
#endif
  EXPECT_TRUE(files::IsFolder(folder));
  EXPECT_FALSE(files::HideFolder(base + "\\file.txt"));
  EXPECT_FALSE(files::HideFolder(base + "\\missing"));
  EXPECT_FALSE(files::HideFolder(""));

  std::error_code ec;
  stdfs::create_directory_symlink(host::PathFromUtf8(files::HostPath(folder)), dir.path() + "/link", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  EXPECT_FALSE(files::HideFolder(base + "\\link"));
}

}  // namespace
}  // namespace qz::test
