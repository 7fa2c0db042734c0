/*
 * Checks how capture names are made from cached file names and how ScanCacheDir walks a cache
 * folder into a capture window. The scan fills two parallel lists through the window, display
 * names and GBK backslash paths, and they must stay the same length and in the same order. The
 * tests read both lists back from FakeCaptureWindow and compare them in UTF-8. FakeView counts
 * each serving of messages during a scan, which the tests use to count folder levels and to start
 * a refresh in the middle of a scan.
 */
#include "video/cache_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/fake_view.h"
#include "support/temp_dir.h"
#include "unit/video_fake_window.h"
#include "unit/video_test_files.h"
#include "video/cache_folder.h"
#include "video/capture_names.h"
#include "video/video_capture.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// Turns each GBK entry of a list into UTF-8, so that it can be compared with the UTF-8 literals of
// the expectations.
std::vector<std::string> Utf8(const std::vector<std::string>& gbkTexts) {
  std::vector<std::string> out;
  for (const auto& t : gbkTexts) out.push_back(gbk::toUtf8(t));
  return out;
}

TEST(CaptureDisplayName, DropsTheCopyNumberAndLowersTheExtension) {
  struct Case {
    std::string file, extension, shown;
  } cases[] = {
      {"clip[1].flv", ".flv", "clip.flv"}, {"x[1].mp4", ".mp4", "x.mp4"},
      {"[1].flv", ".flv", ".flv"},         {"CLIP[1].FLV", ".flv", "CLIP.flv"},
      {"视频[1].3gp", ".3gp", "视频.3gp"}, {"a.flv", ".flv", ".flv"},  // 7 bytes or fewer: the extension alone
  };
  for (const auto& c : cases) {
    // The name goes in as GBK, like the names on disk, and the shown name is read back as UTF-8.
    EXPECT_EQ(gbk::toUtf8(video::CaptureDisplayName(gbk::fromUtf8(c.file), c.extension)), c.shown) << c.file;
  }
}

TEST(EnsureTrailingBackslash, CountsOnlyAWholeCharacter) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"C:\\cache", "C:\\cache\\"},
      {"C:\\cache\\", "C:\\cache\\"},
      {"", "\\"},
      // 0x81 0x5C is one GBK character whose second byte is a backslash byte.
      {"C:\\a\x81\x5c", "C:\\a\x81\x5c\\"},
      {"C:\\a\x81\x5c\\", "C:\\a\x81\x5c\\"},
  };
  for (const auto& c : cases) {
    std::string text = c.in;
    // EnsureTrailingBackslash works in place. The last two cases differ only by a real final
    // separator, which must stay single.
    video::EnsureTrailingBackslash(text);
    EXPECT_EQ(text, c.out);
  }
}

class ScanCacheDirTest : public ::testing::Test {
 protected:
  TempDir temp;
  FakeView view;
  FakeCaptureWindow window;
  // The cache folder is only created by Touch, so a test that touches nothing scans a folder that
  // does not exist.
  fs::path root() const { return fs::path(temp.path()) / "cache"; }
};

TEST_F(ScanCacheDirTest, PatternsInOrderThenSubfoldersDepthFirst) {
  const fs::path r = root();
  Touch(r / "b[1].mp4");
  Touch(r / "a[1].flv");
  Touch(r / "CLIP[1].FLV");
  Touch(r / "x[1].3gp");
  Touch(r / "note[1].txt");
  Touch(r / "f.flv" / "inner2[1].mp4");  // a folder matching *.flv is entered, not listed
  Touch(r / "sub1" / "inner[1].hlv");
  Touch(r / "sub1" / "deeper" / "d[1].f4v");
  Touch(r / "sub2" / "s[1].flv");

  std::string dir = Gbk(r.string());  // no trailing backslash
  video::ScanCacheDir(view, window, dir);

  // ScanCacheDir takes the folder by reference and leaves it ending in a single backslash.
  EXPECT_EQ(dir, Gbk(r.string()) + "\\");
  // Within one level, the files come pattern by pattern (.flv, then .3gp, then .mp4), and matching
  // ignores case, since CLIP[1].FLV is listed and note[1].txt is not. Subfolders follow only after
  // all files of their level.
  EXPECT_EQ(Utf8(window.names), (std::vector<std::string>{"CLIP.flv", "a.flv", "x.3gp", "b.mp4", "inner2.mp4",
                                                          "inner.hlv", "d.f4v", "s.flv"}));
  const std::string base = r.generic_string() + "/";  // the file layer writes host paths with slashes
  std::vector<std::string> paths;
  for (const auto& p : window.paths) paths.push_back(files::HostPath(p));
  EXPECT_EQ(paths,
            (std::vector<std::string>{base + "CLIP[1].FLV", base + "a[1].flv", base + "x[1].3gp", base + "b[1].mp4",
                                      base + "f.flv/inner2[1].mp4", base + "sub1/inner[1].hlv",
                                      base + "sub1/deeper/d[1].f4v", base + "sub2/s[1].flv"}));
  // One serving of messages per folder level: the root, f.flv, sub1, deeper, sub2.
  EXPECT_EQ(view.servedMessages, 5);
}

TEST_F(ScanCacheDirTest, MissingFolderListsNothing) {
  std::string dir = Gbk(root().string()) + "\\";
  video::ScanCacheDir(view, window, dir);
  EXPECT_TRUE(window.names.empty());
  EXPECT_TRUE(window.paths.empty());
}

TEST_F(ScanCacheDirTest, NestedRefreshKeepsBothListsInStep) {
  Touch(root() / "a[1].flv");
  Touch(root() / "sub" / "b[1].mp4");
  std::string cacheDir = Gbk(root().string()) + "\\";
  // A timer tick served at the start of the subfolder's level runs a whole
  // refresh of its own before the interrupted scan goes on.
  bool nested = false;
  // servedMessages reaches 2 when the root level is done and the subfolder's level begins, so
  // a.flv is already listed. The `nested` flag keeps the nested scan's own servings from starting
  // yet another refresh.
  view.onServe = [&] {
    if (view.servedMessages != 2 || nested) return;
    nested = true;
    window.ClearEntries(video::CaptureList::Names);
    window.ClearEntries(video::CaptureList::Paths);
    std::string again = cacheDir;
    video::ScanCacheDir(view, window, again);
  };
  std::string dir = cacheDir;
  video::ScanCacheDir(view, window, dir);
  ASSERT_TRUE(nested);
  ASSERT_EQ(window.names.size(), window.paths.size());
  // Trace: the nested refresh clears both lists and lists a.flv and b.mp4. The interrupted scan
  // then adds its own b.mp4 to the refreshed lists, which gives three entries.
  EXPECT_EQ(Utf8(window.names), (std::vector<std::string>{"a.flv", "b.mp4", "b.mp4"}));
  for (size_t i = 0; i < window.names.size(); ++i) {
    const std::string file = fs::path(files::HostPath(window.paths[i])).filename().string();
    // Each name must match the path at the same index, so a shift between the two lists shows up
    // here. The extension passed is the file name's last four bytes.
    EXPECT_EQ(video::CaptureDisplayName(file, file.substr(file.size() - 4)), window.names[i]) << i;
  }
}

TEST_F(ScanCacheDirTest, LinkedFolderIsNotEntered) {
  const fs::path outside = fs::path(temp.path()) / "users-videos";
  Touch(outside / "mine[1].mp4");
  Touch(root() / "own[1].mp4");
  std::error_code ec;
  fs::create_directory_symlink(outside, root() / "link", ec);
  if (ec) GTEST_SKIP() << "this system makes no symbolic link here (" << ec.message() << ")";
  std::string dir = Gbk(root().string());
  video::ScanCacheDir(view, window, dir);
  // Only the root's own file is listed, because the scan does not follow the link into the outside
  // folder.
  EXPECT_EQ(Utf8(window.names), std::vector<std::string>{"own.mp4"});
}

}  // namespace
}  // namespace qz::test
