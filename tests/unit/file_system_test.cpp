/*
 * Exercises the file layer that takes GBK paths with backslash separators and must reach host
 * files under UTF-8 names: creating, reading, writing, copying, moving, linking, enumerating,
 * locking, timestamping and cleaning up. Most tests make a TempDir, act through the GBK interface,
 * then check the result with std::filesystem on the UTF-8 path, so both spellings of one name are
 * compared. Symbolic links are planted at target names to check that writes replace the link and
 * leave its target alone; where the system cannot make a link, the test is skipped. Temporaries
 * named "~qzdl…part." and the "~qzdl.lock." file must not outlive the operation that made them.
 */
#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/gbk.h"
#include "platform/host_files.h"
#include "platform/host_path.h"
#include "support/temp_dir.h"

namespace qz::files {
namespace {

TEST(FileSystem, BackslashPathsWithGbkNamesMapToUtf8HostPaths) {
  qz::test::TempDir dir;
  // The root joins the temp folder, converted to GBK, a backslash and a GBK name. The existence
  // check below finds it under the UTF-8 name "下载12345" with '/' separators.
  const std::string root = gbk::fromUtf8(dir.path()) + "\\" + G("下载") + "12345";
  EXPECT_TRUE(CreateFolder(root));
  EXPECT_FALSE(CreateFolder(root));  // exists already
  const std::string file = root + "\\" + G("春游") + "3.jpg";
  // The content holds a zero byte and 0xFF, so writing and reading must treat it as binary and not
  // stop at the zero.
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
  // The shorter write must replace the file whole. Writing "short" over the first bytes without
  // truncating would leave "shortcontent".
  WriteFile(a, "short");
  EXPECT_EQ(ReadFile(a), "short");
  WriteFile(b, "old");
  // CopyFile overwrites a target that already exists.
  EXPECT_TRUE(CopyFile(a, b));
  EXPECT_EQ(ReadFile(b), "short");
  EXPECT_TRUE(DeleteFile(b));
  EXPECT_FALSE(Exists(b));
  // Deleting a missing file reports false. Reading it gives "", so ReadFile's result alone does
  // not tell an empty file from a missing one.
  EXPECT_FALSE(DeleteFile(b));
  EXPECT_EQ(ReadFile(b), "");
  EXPECT_FALSE(CopyFile(b, a));  // missing source
  // Writing into a folder that does not exist fails; the missing parent is not created.
  EXPECT_FALSE(WriteFile(gbk::fromUtf8(dir.path()) + "\\missing\\x.txt", "x"));
}

TEST(FileSystem, MoveReplacesAFileButNeverAFolder) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string from = base + "\\" + G("临时") + ".part.";
  const std::string to = base + "\\" + G("春游") + "3.jpg";
  WriteFile(from, "new");
  WriteFile(to, "old and longer");
  // The move replaces an existing, longer file whole, and the source name is gone afterwards.
  EXPECT_TRUE(MoveFile(from, to));
  EXPECT_EQ(ReadFile(to), "new");
  EXPECT_FALSE(Exists(from));
  EXPECT_FALSE(MoveFile(from, to));  // nothing left to move
  EXPECT_EQ(ReadFile(to), "new");

  const std::string folder = base + "\\" + G("相册");
  CreateFolder(folder);
  WriteFile(from, "x");
  // A folder at the target is not replaced and is still a folder afterwards. A target under a
  // missing folder also fails, and in both cases the source keeps its bytes.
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
  // Case is ignored on both sides, '*' spans any run including dots, and '[' ']' are plain
  // characters. "clip.flv.part" fails because the pattern must reach the end of the name. '?'
  // takes exactly one character, so "ac" fails. "*.*" matches "noext", so the pattern's dot does
  // not demand one in the name.
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

TEST(FileSystem, EnumerateListsFilesAndFolders) {
  qz::test::TempDir dir;
  const std::string root = gbk::fromUtf8(dir.path());
  WriteFile(root + "\\b.FLV", "1");
  WriteFile(root + "\\a.flv", "1");
  WriteFile(root + "\\c.mp4", "1");
  CreateFolder(root + "\\" + G("子目录"));
  // The pattern filter ignores case. The entries come back in name order, "a.flv" before "b.FLV",
  // although b was written first.
  const auto flv = Enumerate(root, "*.flv");
  ASSERT_EQ(flv.size(), 2u);
  EXPECT_EQ(flv[0].name, "a.flv");
  EXPECT_EQ(flv[1].name, "b.FLV");
  int folders = 0;
  // "*.*" also lists folders. Exactly one entry is a folder, and its name comes back in GBK.
  for (const auto& e : Enumerate(root, "*.*"))
    if (e.folder) {
      ++folders;
      EXPECT_EQ(e.name, G("子目录"));
    }
  EXPECT_EQ(folders, 1);
  // A missing folder gives an empty list rather than a failure.
  EXPECT_TRUE(Enumerate(root + "\\none", "*.*").empty());
}

}  // namespace
}  // namespace qz::files

namespace qz::files {
namespace {

namespace stdfs = std::filesystem;

// Every way of writing a file, at a name where a link stands: the link is
// replaced by the new file, what it points at keeps its bytes.
TEST(FileSystem, WritesReplaceALinkAtTheirNameAndNeverFollowIt) {
  struct Case {
    const char* name;
    std::function<bool(const std::string& target)> write;
  };
  // Each case writes "new" at the target by one route. The copy, move and link routes first write
  // a "-source" file beside the target.
  const std::vector<Case> cases = {
      {"WriteFile", [](const std::string& target) { return WriteFile(target, "new"); }},
      {"CopyFile",
       [](const std::string& target) {
         const std::string source = target + "-source";
         return WriteFile(source, "new") && CopyFile(source, target);
       }},
      {"MoveFile",
       [](const std::string& target) {
         const std::string source = target + "-source";
         return WriteFile(source, "new") && MoveFile(source, target);
       }},
      {"LinkOrCopyFile",
       [](const std::string& target) {
         const std::string source = target + "-source";
         return WriteFile(source, "new") && LinkOrCopyFile(source, target);
       }},
  };
  for (const Case& c : cases) {
    // Both a link to a real file and a dangling link are tried. In the dangling case the write
    // must not create the file the link names.
    for (const bool dangling : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (dangling ? " dangling" : ""));
      qz::test::TempDir dir;
      const std::string outside = dir.path() + "/outside.txt";
      if (!dangling) std::ofstream(outside) << "outside";
      stdfs::create_directory(dir.path() + "/root");
      std::error_code ec;
      // The link is made under the UTF-8 name, while the write below uses the GBK path, so both
      // must name the same entry.
      stdfs::create_symlink(outside, dir.path() + "/root/" + "目录.html", ec);
      if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
      const std::string target = gbk::fromUtf8(dir.path()) + "\\root\\" + G("目录") + ".html";
      EXPECT_TRUE(c.write(target));
      EXPECT_FALSE(stdfs::is_symlink(dir.path() + "/root/目录.html"));
      EXPECT_EQ(ReadFile(target), "new");
      // After a dangling link, "outside" must still not exist. With a real target, that file keeps
      // "outside" as its bytes.
      EXPECT_EQ(stdfs::exists(outside), !dangling);
      if (!dangling) {
        EXPECT_EQ(ReadFile(gbk::fromUtf8(outside)), "outside");
      }
      // No name containing "~qzdl" may remain in the folder once the write has returned, whatever
      // route it took.
      for (const auto& entry : stdfs::directory_iterator(dir.path() + "/root"))
        EXPECT_EQ(entry.path().filename().string().find("~qzdl"), std::string::npos) << entry.path();
    }
  }
}

TEST(FileSystem, FoldersAreEnteredOnlyWhenTheyAreRealFolders) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  stdfs::create_directory(dir.path() + "/elsewhere");
  stdfs::create_directory(dir.path() + "/real");
  std::error_code ec;
  stdfs::create_directory_symlink(dir.path() + "/elsewhere", dir.path() + "/linked", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  stdfs::create_symlink(dir.path() + "/nothing", dir.path() + "/dangling");
  std::ofstream(dir.path() + "/file") << "x";
  // A new or existing real folder gives Ready. A link to a folder, or a dangling link, gives Link.
  // A file, or a name under a missing folder, gives Failed.
  const struct {
    const char* name;
    FolderState state;
  } cases[] = {
      {"new", FolderState::Ready},     {"real", FolderState::Ready},  {"linked", FolderState::Link},
      {"dangling", FolderState::Link}, {"file", FolderState::Failed}, {"missing\\new", FolderState::Failed},
  };
  // "new" does not exist yet, so Ready here also means EnterFolder created it.
  for (const auto& c : cases) EXPECT_EQ(EnterFolder(base + "\\" + c.name), c.state) << c.name;
  // The linked folder stays empty and the dangling link's target stays missing, so neither link
  // was entered or followed.
  EXPECT_TRUE(stdfs::is_empty(dir.path() + "/elsewhere"));
  EXPECT_FALSE(stdfs::exists(dir.path() + "/nothing"));

  // The download root itself is made with every missing level.
  EXPECT_TRUE(CreateFolders(base + "\\a\\" + G("新") + "\\b"));
  // Every missing level is made, including one with a GBK name, and a level that is a file makes
  // CreateFolders fail.
  EXPECT_TRUE(stdfs::is_directory(dir.path() + "/a/新/b"));
  EXPECT_FALSE(CreateFolders(base + "\\file\\b"));
}

TEST(FileSystem, ANewFileThatFailsLeavesTheOldOneAndNoTemporary) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  WriteFile(base + "\\keep.jpg", "good bytes");
  {
    // Written to but destroyed without Commit, so its temporary must go with it.
    NewFile file;
    ASSERT_TRUE(file.Open(base));
    EXPECT_TRUE(file.Write("partial"));
  }  // never committed
  stdfs::create_directory(dir.path() + "/folder");
  NewFile onto;
  ASSERT_TRUE(onto.Open(base));
  // onto is still alive after this failed Commit, so the failure itself must remove its temporary;
  // the listing below allows no third name.
  EXPECT_FALSE(onto.Commit(base + "\\folder"));  // a folder is never replaced
  EXPECT_EQ(ReadFile(base + "\\keep.jpg"), "good bytes");
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the folder and the kept file remain, and keep.jpg still holds its old bytes.
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "keep.jpg"}));
}

TEST(FileSystem, AFolderLockIsHeldByOneAtATimeAndLeavesNoFile) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  FolderLock first, second;
  // A second FolderLock on the same folder fails even within one process. It succeeds only after
  // the first one unlocks.
  EXPECT_TRUE(first.TryLock(base));
  EXPECT_FALSE(second.TryLock(base));
  first.Unlock();
  EXPECT_TRUE(second.TryLock(base));
  second.Unlock();
  // Unlock removes the lock file, leaving the folder as empty as before.
  EXPECT_TRUE(stdfs::is_empty(dir.path()));
  // A link planted at the lock file's name is not followed.
  std::ofstream(dir.path() + "/outside") << "outside";
  std::error_code ec;
  stdfs::create_symlink(dir.path() + "/outside", dir.path() + "/~qzdl.lock.", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  // With a link standing at the lock file's name, TryLock fails rather than taking the lock
  // through it, and the file the link reaches keeps its bytes.
  EXPECT_FALSE(first.TryLock(base));
  EXPECT_EQ(ReadFile(base + "\\outside"), "outside");
}

TEST(FileSystem, ASecondNameKeepsItsBytesWhenTheFirstIsWrittenAgain) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string first = base + "\\p1.jpg";
  const std::string second = base + "\\p2.jpg";
  ASSERT_TRUE(WriteFile(first, "picture"));
  ASSERT_TRUE(WriteFile(second, "older"));
  // An existing second name is replaced with the first file's bytes.
  EXPECT_TRUE(LinkOrCopyFile(first, second));
  EXPECT_EQ(ReadFile(second), "picture");
  // Repeating the call when both names already hold the same file, or giving one name twice, still
  // succeeds.
  EXPECT_TRUE(LinkOrCopyFile(first, second));  // the two are one file already
  EXPECT_TRUE(LinkOrCopyFile(first, first));
  // Whether the second name was made as a link or a copy, writing the first name again must leave
  // the second with "picture".
  ASSERT_TRUE(WriteFile(first, "another"));
  EXPECT_EQ(ReadFile(second), "picture");
  EXPECT_EQ(ReadFile(first), "another");

  EXPECT_FALSE(LinkOrCopyFile(base + "\\missing.jpg", second));
  // A folder as source, a missing source, or a folder as target all fail, and the second name
  // keeps its bytes.
  EXPECT_FALSE(LinkOrCopyFile(base, second));  // a folder has no second name here
  stdfs::create_directory(dir.path() + "/folder");
  EXPECT_FALSE(LinkOrCopyFile(first, base + "\\folder"));
  EXPECT_EQ(ReadFile(second), "picture");
  std::vector<std::string> names;
  for (const auto& entry : stdfs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  // Only the three expected names remain, so no temporary was left by any call, failed or not.
  EXPECT_EQ(names, (std::vector<std::string>{"folder", "p1.jpg", "p2.jpg"}));
}

// A file's modification time is set on the file itself: never through a
// link to it, never on a folder or a missing name; its bytes stay.
TEST(FileSystem, AModificationTimeIsSetOnAPlainFileOnly) {
  qz::test::TempDir dir;
  const std::string base = gbk::fromUtf8(dir.path());
  const std::string file = base + "\\" + G("春游") + "1.jpg";
  // Reads the modification time from the host path converted from the GBK path, in whole seconds
  // since 1970, through file_clock::to_sys.
  const auto modified = [](const std::string& gbkPath) {
    const stdfs::file_time_type t = stdfs::last_write_time(host::PathFromUtf8(HostPath(gbkPath)));
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t).time_since_epoch())
        .count();
  };
  ASSERT_TRUE(WriteFile(file, "photo"));
  // The time must come back to the exact second, and setting it must not touch the content.
  EXPECT_TRUE(SetModifiedTime(file, 1270087200));
  EXPECT_EQ(modified(file), 1270087200);
  EXPECT_EQ(ReadFile(file), "photo");
  EXPECT_TRUE(SetModifiedTime(file, 4102415999));  // past 2038
  EXPECT_EQ(modified(file), 4102415999);

  // A missing name fails and is not created by the call; a folder and an empty path fail as well.
  EXPECT_FALSE(SetModifiedTime(base + "\\missing.jpg", 1270087200));
  EXPECT_FALSE(stdfs::exists(dir.path() + "/missing.jpg"));
  EXPECT_FALSE(SetModifiedTime(base, 1270087200));
  EXPECT_FALSE(SetModifiedTime("", 1270087200));

  std::error_code ec;
  stdfs::create_symlink(host::PathFromUtf8(HostPath(file)), dir.path() + "/link.jpg", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  // Setting the time through a link fails, and the file it reaches keeps the time set before.
  EXPECT_FALSE(SetModifiedTime(base + "\\link.jpg", 1000000000));
  EXPECT_EQ(modified(file), 4102415999);
}

// Writing the bytes a regular file already holds leaves that file as it is
// (its time shows it was not replaced); any other bytes replace it, and a link
// at the name is replaced even when what it leads to holds the same bytes.
TEST(FileSystem, TheSameBytesAgainLeaveTheFileInPlace) {
  qz::test::TempDir dir;
  const std::string file = gbk::fromUtf8(dir.path()) + "\\" + G("春游") + "1.html";
  const auto modified = [](const std::string& gbkPath) {
    const stdfs::file_time_type t = stdfs::last_write_time(host::PathFromUtf8(HostPath(gbkPath)));
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::file_clock::to_sys(t).time_since_epoch())
        .count();
  };
  struct Case {
    std::string before, written;
    bool replaced;
  };
  // Identical bytes, including an empty file and content with a zero byte, keep the old file. Any
  // change replaces it: a changed byte, a shorter or longer content, or a change to or from empty.
  const std::vector<Case> cases = {
      {"page", "page", false}, {"", "", false},       {std::string("a\0b", 3), std::string("a\0b", 3), false},
      {"page", "pagf", true},  {"page", "pag", true}, {"page", "page and more", true},
      {"page", "", true},      {"", "page", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.before + "' then '" + c.written + "'");
    ASSERT_TRUE(WriteFile(file, c.before));
    // Pinning the time to a known past value makes a replacement visible, because a new file gets
    // a fresh time while an untouched one keeps exactly this value.
    ASSERT_TRUE(SetModifiedTime(file, 1000000000));
    EXPECT_TRUE(WriteFile(file, c.written));
    EXPECT_EQ(ReadFile(file), c.written);
    // For example, "page" then "pag" differs in length, so the file is replaced and its time is no
    // longer 1000000000.
    EXPECT_EQ(modified(file) != 1000000000, c.replaced);
  }

  const std::string outside = dir.path() + "/outside.html";
  std::ofstream(outside) << "page";
  std::error_code ec;
  stdfs::create_symlink(outside, dir.path() + "/link.html", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  // The bytes match what the link leads to, yet the link is still replaced by a regular file, and
  // the file outside keeps "page".
  EXPECT_TRUE(WriteFile(gbk::fromUtf8(dir.path()) + "\\link.html", "page"));
  EXPECT_FALSE(stdfs::is_symlink(dir.path() + "/link.html"));
  EXPECT_EQ(ReadFile(gbk::fromUtf8(outside)), "page");
}

// A download root after killed runs: leftovers in it and below it, beside
// what must stay whatever its name (saved files, the live lock, links, what
// lies outside, another download's root).
TEST(FileSystem, LeftTemporariesGoFromTheRootAndItsRealFoldersOnly) {
  qz::test::TempDir dir;
  const std::string root = dir.path() + "/root";
  const std::string outside = dir.path() + "/outside";
  // Builds a root with nested real folders, a subfolder "20002" that will hold its own lock, and a
  // separate "outside" folder reached later through a link.
  for (const char* folder : {"/root/album/deep/deeper", "/root/20002", "/outside"})
    stdfs::create_directories(dir.path() + folder);
  auto plant = [](const std::string& at) {
    std::ofstream(at, std::ios::binary) << "left";
    return at;
  };
  // Leftovers are regular files whose names start with "~qzdl" and end with ".part.", at any depth
  // in real folders. The middle part varies: the third has only "1".
  const std::vector<std::string> leftovers = {
      plant(root + "/~qzdl0123456789abcdef.part."),
      plant(root + "/album/~qzdlfedcba9876543210.part."),
      plant(root + "/album/deep/deeper/~qzdl1.part."),
  };
  // These stay. "~qzdl-notes.txt" and "~qzdl.jpg" lack the ending, "x.part." lacks the prefix, one
  // file lies outside the root, and "20002" is skipped with all it holds.
  const std::vector<std::string> staying = {
      plant(root + "/a.jpg"),
      plant(root + "/~qzdl-notes.txt"),
      plant(root + "/x.part."),
      plant(root + "/album/~qzdl.jpg"),
      plant(outside + "/~qzdl0123456789abcdef.part."),
      // The root of another download, with its own lock file.
      plant(root + "/20002/~qzdl.lock."),
      plant(root + "/20002/~qzdl0123456789abcdef.part."),
  };
  std::error_code ec;
  stdfs::create_directory_symlink(outside, root + "/linked", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  // A link named like a leftover is kept as a link, and the linked folder is not descended, so
  // outside's file keeps its bytes.
  stdfs::create_symlink(outside + "/~qzdl0123456789abcdef.part.", root + "/~qzdlffffffffffffffff.part.");
  FolderLock lock;
  // The root's own lock is held during cleanup. Its file starts with "~qzdl" but must survive and
  // stay locked.
  ASSERT_TRUE(lock.TryLock(gbk::fromUtf8(root)));

  // The count is just the three real leftovers; kept links, the lock and the other root are not
  // counted.
  EXPECT_EQ(RemoveLeftTemporaries(gbk::fromUtf8(root)), 3);
  for (const std::string& path : leftovers) EXPECT_FALSE(stdfs::exists(stdfs::symlink_status(path))) << path;
  for (const std::string& path : staying) EXPECT_EQ(ReadFile(gbk::fromUtf8(path)), "left") << path;
  EXPECT_TRUE(stdfs::is_symlink(root + "/~qzdlffffffffffffffff.part."));
  EXPECT_TRUE(stdfs::is_symlink(root + "/linked"));
  // The lock is still there and still held.
  EXPECT_TRUE(stdfs::exists(root + "/~qzdl.lock."));
  FolderLock other;
  EXPECT_FALSE(other.TryLock(gbk::fromUtf8(root)));
  // A second pass finds nothing left to remove.
  EXPECT_EQ(RemoveLeftTemporaries(gbk::fromUtf8(root)), 0);
}

}  // namespace
}  // namespace qz::files

namespace qz::files {
namespace {

// ReadRegularFile takes the whole file only when its size is at most the bound: 16 bytes with
// bound 16 is Done, 17 is TooLarge. The 300000-byte cases check files larger than a single read
// piece. On TooLarge the output keeps "left", so it is replaced only on Done.
TEST(FileSystem, AReadOfARegularFileTakesItWholeUpToItsBound) {
  qz::test::TempDir dir;
  const std::string path = dir.path() + "/file";
  struct Case {
    size_t size, bound;
    host::ReadOutcome outcome;
  };
  // Around the bound, and files far larger than the first piece read.
  for (const Case& c : {Case{0, 16, host::ReadOutcome::Done}, Case{16, 16, host::ReadOutcome::Done},
                        Case{17, 16, host::ReadOutcome::TooLarge}, Case{300000, 1u << 20, host::ReadOutcome::Done},
                        Case{300001, 300000, host::ReadOutcome::TooLarge}}) {
    std::string bytes(c.size, '\0');
    // Cycling letters make a dropped, repeated or reordered piece show up in the comparison.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(WriteFile(G(path), bytes));
    std::string read = "left";
    EXPECT_EQ(host::ReadRegularFile(path, c.bound, read), c.outcome) << c.size << " of " << c.bound;
    if (c.outcome == host::ReadOutcome::Done) EXPECT_EQ(read, bytes) << c.size;
    else EXPECT_EQ(read, "left") << c.size;
  }
  std::string read;
  // A folder gives NotRegular and a missing name gives Missing, each distinct from TooLarge.
  EXPECT_EQ(host::ReadRegularFile(dir.path(), 16, read), host::ReadOutcome::NotRegular);
  EXPECT_EQ(host::ReadRegularFile(dir.path() + "/none", 16, read), host::ReadOutcome::Missing);
}

}  // namespace
}  // namespace qz::files
