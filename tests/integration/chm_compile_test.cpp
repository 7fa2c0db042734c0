/*
 * Builds a download tree by hand for account 10001, with GBK post pages and their pictures, then
 * has blog::BuildChmEbook compile it into a CHM book and checks what comes out. The first test
 * runs the real chmcmd and reads the book back with chmls. The other tests put fake chmcmd shell
 * scripts on a PATH of their own, through InstalledChmCompiler, to drive a retry, failures and a
 * timeout. Every test expects a single notice, and expects the build's working files beside the
 * tree (start page, contents, keyword index, project, batch) to be removed afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "blog/chm_ebook.h"
#include "blog/chm_project_files.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "support/app_fixture.h"

namespace qz::test {
namespace {

// Gives the path FindProgramOnPath finds for `name`. An empty result means the program was not
// found, which the first test uses to skip. An unset PATH is searched as an empty one.
std::string Tool(const char* name) {
  const char* path = std::getenv("PATH");
  return FindProgramOnPath(name, path ? path : "");
}

// A download tree made by hand, as the blog download leaves it: GBK pages
// whose pictures sit beside them, in a folder per category.
class ChmCompileTest : public ::testing::Test {
 protected:
  ChmCompileTest() : fixture("http://127.0.0.1:1") {  // nothing answers: no nickname
    fixture.view.SetQQ("10001");
    // The save location is GBK with a backslash separator, and the tree's root is that location
    // followed by the QQ number.
    fixture.view.saveLocation = gbk::fromUtf8(dir.path()) + "\\";
    root = fixture.view.saveLocation + "10001";
    files::CreateFolder(root);
    AddPost("1", "春天", "生活", "2009-03-01 10:00", 1);
    // An empty category still gets a folder of its own: the book lists this post under "/_/".
    AddPost("2", "无题", "", "2009-02-01 10:00", 2);
  }
  void AddPost(const std::string& number, const std::string& title, const std::string& category,
               const std::string& date, int picture) {
    ReportList& list = fixture.app.lists.blog;
    const int r = list.AppendRow();
    list.SetCell(r, 0, number);
    list.SetCell(r, 1, G(title));
    list.SetCell(r, 2, G(category));
    list.SetCell(r, 3, date);
    // The picture is named from the title and its number, for example 春天 and 1 give the 春天1.jpg
    // seen in the book's listing.
    const std::string pictureName = blog::PictureFileName(G(title), std::to_string(picture));
    // Only the UTF-8 text goes through G. The picture name is already GBK, so it is appended after
    // the conversion.
    const std::string page =
        G("<HTML><HEAD><meta http-equiv='Content-Type' content='text/html; charset=gb2312'></HEAD><BODY>"
          "<div>" +
          title + "</div>正文<img src=\"") +
        pictureName + "\" style=\"x\"></BODY></HTML>";
    files::CreateFolder(root + "\\" + blog::CategoryFolder(G(category)));
    files::WriteFile(blog::PostPagePath(root, G(category), G(title), number), page);
    // Each picture is a fixed 13-byte prefix followed by the post number, so the two pictures
    // differ and the byte-for-byte comparison can tell them apart.
    files::WriteFile(blog::PicturePath(root, G(category), G(title), std::to_string(picture)),
                     std::string("\xFF\xD8\xFF\xE0 picture ", 13) + number);
  }
  // The book sits inside the account folder, and HostPath turns the GBK, backslash-separated path
  // into one the host can open.
  std::string BookPath() const { return files::HostPath(root + "\\" + G("的日志.chm")); }
  // Runs chmls with `args` and returns what it printed.
  static std::string Chmls(std::vector<std::string> args) {
    args.insert(args.begin(), Tool("chmls"));
    int status = 0;
    std::string out = RunProgram(args, status);
    // A non-zero status only records a failure, and whatever chmls printed is still returned for
    // the checks that follow.
    EXPECT_EQ(status, 0);
    return out;
  }
  void ExpectWorkingFilesGone() {
    // The name functions are used through their addresses, so each returns a reference that lives
    // past this loop.
    for (const std::string* name : {&blog::ChmStartPageName(), &blog::ChmContentsName(), &blog::ChmKeywordIndexName(),
                                    &blog::ChmProjectName(), &blog::ChmBatchName()})
      EXPECT_FALSE(files::Exists(root + "\\" + *name)) << gbk::toUtf8(*name);
  }

  TempDir dir;
  AppFixture fixture;
  std::string root;
};

TEST_F(ChmCompileTest, TheBookHoldsEveryPageAndPictureUnderItsChineseName) {
  if (Tool("chmcmd").empty() || Tool("chmls").empty()) GTEST_SKIP() << "chmcmd or chmls not installed";
  blog::BuildChmEbook(fixture.app);
  EXPECT_EQ(fixture.view.notices, std::vector<std::string>{"电子书打包完成！"});
  ASSERT_TRUE(std::filesystem::is_regular_file(BookPath()));
  ExpectWorkingFilesGone();

  // Each name is matched with its trailing newline so that it cannot pass as the prefix of a
  // longer entry.
  const std::string listing = Chmls({"list", "-n", "-p", BookPath()});
  for (const char* name : {"/index.html", "/内容.hhc", "/索引.hhk", "/生活/春天1.html", "/生活/春天1.jpg",
                           "/_/无题2.html", "/_/无题2.jpg"})
    EXPECT_NE(listing.find(std::string(name) + "\n"), std::string::npos) << name << "\n" << listing;

  // Pages and pictures come out of the book byte for byte.
  for (const auto& [inBook, onDisk] : std::vector<std::pair<std::string, std::string>>{
           {"/生活/春天1.html", blog::PostPagePath(root, G("生活"), G("春天"), "1")},
           {"/生活/春天1.jpg", blog::PicturePath(root, G("生活"), G("春天"), "1")}}) {
    // Each entry is extracted to the same file, overwriting the one before it.
    const std::string extracted = dir.path() + "/extracted";
    Chmls({"extract", BookPath(), inBook, extracted});
    std::ifstream in(extracted, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes, files::ReadFile(onDisk)) << inBook;
  }
  // The contents tree reads the Chinese names.
  const std::string toc = dir.path() + "/toc.txt";
  Chmls({"extracttoc", BookPath(), toc});
  std::ifstream in(toc);
  const std::string tree((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(tree.find("value=\"生活\""), std::string::npos) << tree;
  EXPECT_NE(tree.find("value=\"春天\""), std::string::npos) << tree;
  // The contents tree links pages by backslash paths relative to the book.
  EXPECT_NE(tree.find("生活\\春天1.html"), std::string::npos) << tree;
}

// Fake compilers on a PATH of their own, each a shell script named chmcmd.
class FakeCompilerPath {
 public:
  // Writes the script under the name chmcmd with a shebang and makes it executable, so a compiler
  // searching this folder runs it.
  explicit FakeCompilerPath(const std::string& script) {
    const std::string path = folder.path() + "/chmcmd";
    std::ofstream(path) << "#!/bin/sh\n" << script;
    chmod(path.c_str(), 0755);
  }
  std::string Path() const { return folder.path(); }
  // The scripts append to "log" beside themselves. When no script wrote one, the result is empty.
  std::string Log() const {
    std::ifstream in(folder.path() + "/log");
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  TempDir folder;
};

TEST_F(ChmCompileTest, ACrashWithFullTextSearchIsCompiledAgainWithout) {
  // Crashes on full-text search with an empty book, as chmcmd did on GBK
  // pages; writes a book otherwise.
  FakeCompilerPath fake(
      "book=$(sed -n 's/^Compiled file=//p' \"$2\" | tr -d '\\r')\n"
      "fts=$(sed -n 's/^Full-text search=//p' \"$2\" | tr -d '\\r')\n"
      "echo \"$fts\" >> " +
      std::string() +
      "\"$(dirname \"$0\")/log\"\n"
      ": > \"$book\"\n"
      "[ \"$fts\" = Yes ] && exit 217\n"
      "echo book > \"$book\"\n");
  // The compiler is looked up only in the fake's folder, not on the real PATH.
  blog::InstalledChmCompiler compiler(fake.Path());
  blog::BuildChmEbook(fixture.app, compiler);
  // One line per compile: the first run asks for full-text search and fails, and the second run
  // turns it off and writes a non-empty book.
  EXPECT_EQ(fake.Log(), "Yes\nNo\n");
  EXPECT_EQ(fixture.view.notices, std::vector<std::string>{"电子书打包完成！"});
  EXPECT_TRUE(std::filesystem::is_regular_file(BookPath()));
  ExpectWorkingFilesGone();
}

TEST_F(ChmCompileTest, NoBookMeansNoCompletionNotice) {
  struct Case {
    std::string name, script;
    int timeoutMs;
    std::string notice;
  } cases[] = {
      {"no compiler", "", 0, "电子书没有生成：找不到CHM编译器（chmcmd或hhc.exe），请先安装。"},
      {"fails", "exit 1\n", 20000, "电子书没有生成：CHM编译器出错。"},
      {"empty book", "book=$(sed -n 's/^Compiled file=//p' \"$2\" | tr -d '\\r')\n: > \"$book\"\n", 20000,
       "电子书没有生成：CHM编译器出错。"},
      {"hangs", "sleep 60\n", 300, "电子书没有生成：CHM编译器没有按时结束。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is shared by all cases, so the notices are cleared before each one.
    fixture.view.notices.clear();
    FakeCompilerPath fake(c.script);
    // With no script, the compiler is pointed at a folder that does not exist, and the timeout of
    // 0 is not reached. The hanging case sleeps 60 s against a 300 ms limit.
    blog::InstalledChmCompiler compiler(c.script.empty() ? dir.path() + "/nowhere" : fake.Path(), c.timeoutMs);
    blog::BuildChmEbook(fixture.app, compiler);
    EXPECT_EQ(fixture.view.notices, std::vector<std::string>{c.notice});
    // Even the zero-length book the "empty book" script writes must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(BookPath()));
    ExpectWorkingFilesGone();
  }
}

}  // namespace
}  // namespace qz::test
