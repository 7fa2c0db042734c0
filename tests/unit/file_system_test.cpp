#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/gbk.h"
#include "platform/host_path.h"
#include "support/temp_dir.h"

namespace qz::files {
namespace {

TEST(FileSystem, BackslashPathsWithGbkNamesMapToUtf8HostPaths) {
  qz::test::TempDir dir;
  const std::string root = gbk::fromUtf8(dir.path()) + "\\" + G("下载") + "12345";
  EXPECT_TRUE(CreateFolder(root));
  EXPECT_FALSE(CreateFolder(root));  // exists already
  const std::string file = root + "\\" + G("春游") + "3.jpg";
  ASSERT_TRUE(WriteFile(file, std::string("\x00\xFF", 2)));
  EXPECT_TRUE(std::filesystem::exists(host::PathFromUtf8(dir.path() + "/下载12345/春游3.jpg")));
  EXPECT_EQ(ReadFile(file), std::string("\x00\xFF", 2));
  EXPECT_TRUE(Exists(root));
  EXPECT_TRUE(IsFolder(root));
  EXPECT_FALSE(IsFolder(file));
}

TEST(FileSystem, WriteReplacesCopyOverwritesDeleteRemoves) {
  qz::test::TempDir dir;
  const std::string a = gbk::fromUtf8(dir.path()) + "\\a.txt";
  const std::string b = gbk::fromUtf8(dir.path()) + "\\b.txt";
  WriteFile(a, "long content");
  WriteFile(a, "short");
  EXPECT_EQ(ReadFile(a), "short");
  WriteFile(b, "old");
  EXPECT_TRUE(CopyFile(a, b));
  EXPECT_EQ(ReadFile(b), "short");
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(Exists(b));
  EXPECT_FALSE(DeleteFile(b));
  EXPECT_EQ(ReadFile(b), "");
  EXPECT_FALSE(CopyFile(b, a));  // missing source
  EXPECT_FALSE(WriteFile(gbk::fromUtf8(dir.path()) + "\\missing\\x.txt", "x"));
}

TEST(FileSystem, MoveReplacesAFileButNeverAFolder) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string from = base + "\\" + G("临时") + ".part.";
  const std::string to = base + "\\" + G("春游") + "3.jpg";
  WriteFile(from, "new");
  WriteFile(to, "old and longer");
  EXPECT_TRUE(MoveFile(from, to));
  EXPECT_EQ(ReadFile(to), "new");
  EXPECT_FALSE(Exists(from));
  EXPECT_FALSE(MoveFile(from, to));  // nothing left to move
  EXPECT_EQ(ReadFile(to), "new");

  const std::string folder = base + "\\" + G("相册");
  CreateFolder(folder);
  WriteFile(from, "x");
  EXPECT_FALSE(MoveFile(from, folder));
  EXPECT_TRUE(IsFolder(folder));
  EXPECT_FALSE(MoveFile(from, base + "\\missing\\x.jpg"));
  EXPECT_EQ(ReadFile(from), "x");  // a failed move keeps the source
}

TEST(FileSystem, WildcardsAreCaseInsensitive) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.flv", "clip[1].flv", true}, {"*.flv", "CLIP[1].FLV", true}, {"*.flv", "clip.flv.part", false},
      {"*.mp4", "x.mp4", true},       {"*.*", "noext", true},         {"*.3gp", "a.3GP", true},
      {"a?c", "abc", true},           {"a?c", "ac", false},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, EnumerateListsFilesAndFolders) {
  qz::test::TempDir dir;
  const std::string root = gbk::fromUtf8(dir.path());
  WriteFile(root + "\\b.FLV", "1");
  WriteFile(root + "\\a.flv", "1");
  WriteFile(root + "\\c.mp4", "1");
  CreateFolder(root + "\\" + G("子目录"));
  const auto flv = Enumerate(root, "*.flv");
  ASSERT_EQ(flv.size(), 2u);
  EXPECT_EQ(flv[0].name, "a.flv");
  EXPECT_EQ(flv[1].name, "b.FLV");
  int folders = 0;
  for (const auto& e : Enumerate(root, "*.*"))
    if (e.folder) {
      ++folders;
      EXPECT_EQ(e.name, G("子目录"));
    }
  EXPECT_EQ(folders, 1);
  EXPECT_TRUE(Enumerate(root + "\\none", "*.*").empty());
}

}  // namespace
}  // namespace qz::files
