// The command line's sort-blog, export-text and build-chm against the
// simulated service, after a real listing and download.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "blog/chm_nickname.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "support/app_fixture.h"
#include "support/read_file_bytes.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// Each test gets its own simulated service and empty save folder; `qq` is read only when Run
// builds its command line, so a test can switch accounts before its first Run.
class TextChmCliTest : public ::testing::Test {
 protected:
  // Passes the service address, the account and the save folder first, then `actions` in the order
  // given; returns everything the program printed and sets `status` to its exit code.
  std::string Run(std::vector<std::string> actions, int& status) {
    std::vector<std::string> argv = {QZDL_CLI_BINARY,   "--service",     sim.url(), "--qq", qq,
                                     "--save-location", dir.path() + "/"};
    argv.insert(argv.end(), actions.begin(), actions.end());
    return RunProgram(argv, status);
  }
  // Where the program saves this account: the save folder joined with the account number.
  fs::path Root() const { return fs::path(dir.path()) / qq; }

  SimServer sim;
  TempDir dir;
  std::string qq = "10001";
};

TEST_F(TextChmCliTest, SortBlogSortsTheListedRowsDescendingByText) {
  ASSERT_TRUE(sim.running());
  // This account has sixteen posts, so its numbers reach two digits and text order differs from
  // number order.
  qq = "20016";
  int status = 0;
  const auto lines = OutputLines(Run({"list-blog", "sort-blog", "0", "print-list", "blog"}, status));
  ASSERT_EQ(status, 0);
  std::vector<std::string> numbers;
  // Lines starting with the notice prefix are messages; every other line is a row whose first
  // tab-separated cell is the post's number.
  for (const auto& line : lines)
    if (line.rfind("提示: ", 0) != 0) numbers.push_back(line.substr(0, line.find('\t')));
  // As texts, "9" sorts above "16" because '9' > '1', and "1" comes last because a prefix sorts
  // below any longer text that begins with it.
  EXPECT_EQ(numbers, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "16", "15", "14", "13", "12",
                                               "11", "10", "1"}));
  // A column that is not a whole number is rejected with exit status 2.
  for (const char* bad : {"x", "", "1.5"}) {
    Run({"sort-blog", bad}, status);
    EXPECT_EQ(status, 2) << bad;
  }
}

TEST_F(TextChmCliTest, ExportTextAndBuildChmAfterADownload) {
  ASSERT_TRUE(sim.running());
  int status = 0;
  const std::string out = Run({"list-blog", "download-blog", "export-text", "build-chm", "print-list", "blog"}, status);
  ASSERT_EQ(status, 0) << out;
  ASSERT_NE(out.find("提示: 日志下载完成！"), std::string::npos) << out;
#ifdef _WIN32
  GTEST_SKIP() << "the book is compiled by hhc.exe, which cannot run here, and the text export needs the "
                  "browser box of the window, which this build leaves out";
#endif

  std::vector<std::vector<std::string>> rows;
  // Rows from print-list are tab-separated: cell 0 is the number, 1 the title, 2 the category and
  // 3 the date, as the path calls and the last check below use them.
  for (const auto& line : OutputLines(out)) {
    if (line.rfind("提示: ", 0) == 0 || line.rfind("错误: ", 0) == 0) continue;
    std::vector<std::string> cells;
    std::istringstream cellsIn(line);
    for (std::string cell; std::getline(cellsIn, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  ASSERT_FALSE(rows.empty());
  const std::string root = gbk::fromUtf8(Root().string());

  if (out.find("export-text needs the browser box") != std::string::npos) {
    // A build without the window has no browser box; the build with it runs
    // this check, so only there is a missing export a failure.
    if (QZDL_TESTS_WITH_QT) ADD_FAILURE() << "qzdl-cli built without Qt: the text export was not checked";
  } else {
    EXPECT_NE(out.find("提示: 转换txt格式完成！"), std::string::npos);
    // One text file per post, holding the visible text of its own page.
    for (const auto& row : rows) {
      SCOPED_TRACE(row[1]);
      const std::string text = gbk::toUtf8(files::ReadFile(blog::TextFilePath(root, G(row[2]), G(row[1]), row[0])));
      EXPECT_NE(text.find(row[1]), std::string::npos) << text;  // the title heads the page
      EXPECT_EQ(text.find('<'), std::string::npos) << text;     // no markup
    }
  }

  // The book, named after the nickname, holds every page and picture.
  HttpClient http;
  // The book's file name comes from the nickname in the portrait reply, so the test fetches that
  // reply itself to learn which file to look for.
  const blog::ChmNames names =
      blog::NamesFromPortraitReply(DownloadBytes(http, blog::PortraitUrl(ServiceHosts(sim.url()), qq)), qq);
  ASSERT_FALSE(names.nick.empty());
  EXPECT_NE(out.find("提示: 电子书打包完成！"), std::string::npos) << out;
  const fs::path book = Root() / gbk::toUtf8(names.bookFile);
  ASSERT_TRUE(fs::is_regular_file(book)) << book;
  const char* path = std::getenv("PATH");
  const std::string chmls = FindProgramOnPath("chmls", path ? path : "");
  // Without chmls the book's contents cannot be read, so the rest of the test is skipped rather
  // than failed.
  if (chmls.empty()) GTEST_SKIP() << "chmls not installed";
  int listed = 0;
  const std::string listing = RunProgram({chmls, "list", "-n", "-p", book.string()}, listed);
  int pages = 0, pictures = 0;
  // Only the .html and .jpg files inside category folders count: files directly in the root and
  // the txt export folder are not in the book. Each must appear in the listing as "/relative/path"
  // followed by a newline.
  for (const auto& entry : fs::recursive_directory_iterator(Root())) {
    const fs::path relative = fs::relative(entry.path(), Root());
    if (!entry.is_regular_file() || relative.begin()->string() == "txt" || relative.parent_path().empty()) continue;
    const std::string ext = relative.extension().string();
    if (ext != ".html" && ext != ".jpg") continue;
    (ext == ".html" ? pages : pictures)++;
    EXPECT_NE(listing.find("/" + relative.generic_string() + "\n"), std::string::npos) << relative;
  }
  EXPECT_EQ(pages, static_cast<int>(rows.size()));
  EXPECT_GT(pictures, 0);
  // One page comes out of the book as it is on disk.
  const std::string firstPage = gbk::toUtf8(blog::PostPageLink(G(rows[0][2]), G(rows[0][1]), rows[0][0]));
  // Post links use backslashes; the book's entries and the disk path need forward slashes.
  std::string slashed = firstPage;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const fs::path extracted = fs::path(dir.path()) / "page.html";
  RunProgram({chmls, "extract", book.string(), "/" + slashed, extracted.string()}, listed);
  EXPECT_EQ(ReadFileBytes(extracted), ReadFileBytes(Root() / slashed));

  // The working files are gone; the blog list ends sorted by date, descending.
  for (const char* name : {"index.html", "内容.hhc", "索引.hhk", "工程.hhp", "编译.bat", "hhc.exe", "hha.dll"})
    EXPECT_FALSE(fs::exists(Root() / name)) << name;
  // Dates are compared as GBK bytes, each row's no smaller than the next one's.
  for (size_t i = 1; i < rows.size(); ++i) EXPECT_GE(G(rows[i - 1][3]), G(rows[i][3]));
}

}  // namespace
}  // namespace qz::test
