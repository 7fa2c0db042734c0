#include "blog/chm_ebook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>

#include "blog/chm_project_files.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace qz::blog {
namespace {

// Stands in for the installed compiler: keeps what the working files held
// while it ran and answers with a set outcome.
class RecordingCompiler : public ChmCompiler {
 public:
  explicit RecordingCompiler(ChmOutcome outcome) : outcome_(outcome) {}
  ChmOutcome Compile(const ChmJob& job, View&) override {
    ++runs;
    seen = job;
    for (const std::string* name :
         {&ChmStartPageName(), &ChmContentsName(), &ChmKeywordIndexName(), &ChmProjectName(), &ChmBatchName()})
      working[*name] = files::ReadFile(job.root + "\\" + *name);
    carriedWritten = files::Exists(job.root + "\\hhc.exe") || files::Exists(job.root + "\\hha.dll");
    return outcome_;
  }
  int runs = 0;
  ChmJob seen;
  std::map<std::string, std::string> working;
  bool carriedWritten = false;

 private:
  ChmOutcome outcome_;
};

class BuildChmEbookTest : public ::testing::Test {
 protected:
  BuildChmEbookTest() {
    // Nothing answers here: the nickname request fails.
    view.SetQQ("10001");
    view.saveLocation = gbk::fromUtf8(dir.path()) + "\\";
    root = view.saveLocation + "10001";
  }
  void AddPost(const std::string& number, const std::string& title, const std::string& category,
               const std::string& date) {
    const int r = app.lists.blog.AppendRow();
    for (const auto& [c, text] :
         std::vector<std::pair<int, std::string>>{{0, number}, {1, title}, {2, category}, {3, date}})
      app.lists.blog.SetCell(r, c, G(text));
  }
  std::vector<std::string> Column(int c) const {
    std::vector<std::string> out;
    for (int r = 0; r < app.lists.blog.RowCount(); ++r) out.push_back(gbk::toUtf8(app.lists.blog.Cell(r, c)));
    return out;
  }

  test::TempDir dir;
  test::FakeView view;
  HttpClient http;
  AppContext app{view, http, ServiceHosts("http://127.0.0.1:1")};
  std::string root;
};

TEST_F(BuildChmEbookTest, RefusesWithoutInputsOrDownload) {
  RecordingCompiler compiler(ChmOutcome::Built);
  view.qq.clear();
  BuildChmEbook(app, compiler);
  view.SetQQ("10001");
  BuildChmEbook(app, compiler);  // the download root does not exist yet
  EXPECT_EQ(view.notices, (std::vector<std::string>{"请先输入QQ号码并选择保存位置", "请先下载日志后再生成电子书！"}));
  EXPECT_EQ(compiler.runs, 0);
  EXPECT_FALSE(files::Exists(root));
}

TEST_F(BuildChmEbookTest, WritesTheWorkingFilesSortsTwiceAndDeletesThemAfter) {
  files::CreateFolder(root);
  AddPost("1", "甲", "b类", "2009-03-01");
  AddPost("2", "乙", "a类", "2009-01-01");
  AddPost("3", "丙", "b类", "2009-02-01");
  for (const char* file : {"b类\\甲1.html", "b类\\甲1.jpg", "b类\\丙3.html", "a类\\乙2.html", "a类\\notes.txt"}) {
    files::CreateFolder(root + "\\" + G(std::string(file).substr(0, std::string(file).find('\\'))));
    files::WriteFile(root + "\\" + G(file), "x");
  }
  const ReportList original = app.lists.blog;
  RecordingCompiler compiler(ChmOutcome::Built);
  BuildChmEbook(app, compiler);

  ASSERT_EQ(compiler.runs, 1);
  // The start page in the order given, the contents by category and the
  // index by date, both descending.
  EXPECT_EQ(compiler.working[ChmStartPageName()], ChmStartPage(original, app.hosts));
  const auto inOrder = [&original](std::initializer_list<int> rows) {
    ReportList list(original.Columns());
    for (const int r : rows) list.InsertRow(-1, *original.Row(r));
    return list;
  };
  // Equal categories come out reversed: 丙 (listed after 甲) first.
  EXPECT_EQ(compiler.working[ChmContentsName()], ChmContents(inOrder({2, 0, 1})));
  EXPECT_EQ(compiler.working[ChmKeywordIndexName()], ChmKeywordIndex(inOrder({0, 2, 1})));
  EXPECT_EQ(Column(3), (std::vector<std::string>{"2009-03-01", "2009-02-01", "2009-01-01"}));  // left sorted by date
  // A failed nickname request: no nickname at all.
  EXPECT_EQ(compiler.seen.bookFile, G("的日志.chm"));
  EXPECT_EQ(compiler.seen.title, G("\"的日志    QQ:10001"));
  EXPECT_EQ(compiler.working[ChmProjectName()], ChmProjectFile({G("的日志.chm"), G("\"的日志    QQ:10001"), true, {}}));
  EXPECT_EQ(compiler.working[ChmBatchName()], ChmBatchFile(root));
  EXPECT_FALSE(compiler.carriedWritten);
  // The book holds every page and picture of the listed categories.
  std::vector<std::string> content;
  for (const auto& f : compiler.seen.contentFiles) content.push_back(gbk::toUtf8(f));
  std::sort(content.begin(), content.end());
  EXPECT_EQ(content, (std::vector<std::string>{"a类\\乙2.html", "b类\\丙3.html", "b类\\甲1.html", "b类\\甲1.jpg"}));

  EXPECT_EQ(view.notices, std::vector<std::string>{"电子书打包完成！"});
  for (const std::string* name :
       {&ChmStartPageName(), &ChmContentsName(), &ChmKeywordIndexName(), &ChmProjectName(), &ChmBatchName()})
    EXPECT_FALSE(files::Exists(root + "\\" + *name)) << gbk::toUtf8(*name);
}

TEST_F(BuildChmEbookTest, OnlyABuiltBookIsReportedAsDone) {
  files::CreateFolder(root);
  struct Case {
    ChmOutcome outcome;
    std::string notice;
  } cases[] = {
      {ChmOutcome::Built, "电子书打包完成！"},
      {ChmOutcome::NoCompiler, "电子书没有生成：找不到CHM编译器（chmcmd或hhc.exe），请先安装。"},
      {ChmOutcome::CompilerFailed, "电子书没有生成：CHM编译器出错。"},
      {ChmOutcome::TimedOut, "电子书没有生成：CHM编译器没有按时结束。"},
  };
  for (const auto& c : cases) {
    view.notices.clear();
    RecordingCompiler compiler(c.outcome);
    BuildChmEbook(app, compiler);  // an empty list still gets a book of its start page
    EXPECT_EQ(view.notices, std::vector<std::string>{c.notice});
    EXPECT_EQ(compiler.working[ChmStartPageName()], ChmStartPage(app.lists.blog, app.hosts));
    EXPECT_EQ(compiler.working[ChmContentsName()], ChmContents(app.lists.blog));
    EXPECT_TRUE(compiler.seen.contentFiles.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files::HostPath(root)), {}), 0);
  }
}

// Stands in for a compiler that runs until the action is asked to stop, the
// way a stop signal asks it while the compiler runs.
class StoppedCompiler : public ChmCompiler {
 public:
  explicit StoppedCompiler(std::atomic<bool>& cancel) : cancel_(cancel) {}
  ChmOutcome Compile(const ChmJob& job, View&) override {
    stopBefore = job.stopRequested && job.stopRequested();
    cancel_.store(true);
    stopAfter = job.stopRequested && job.stopRequested();
    return ChmOutcome::Stopped;
  }
  bool stopBefore = true;
  bool stopAfter = false;

 private:
  std::atomic<bool>& cancel_;
};

TEST_F(BuildChmEbookTest, AStoppedOrKilledBuildLeavesNoWorkingFilesAfterTheNext) {
  files::CreateFolder(root);
  files::CreateFolder(root + "\\" + G("a类"));
  files::WriteFile(root + "\\" + G("a类\\乙2.html"), "x");
  AddPost("2", "乙", "a类", "2009-01-01");
  const std::vector<const std::string*> workingNames = {&ChmStartPageName(), &ChmContentsName(), &ChmKeywordIndexName(),
                                                        &ChmProjectName(), &ChmBatchName()};
  // What a killed build left in the root.
  const auto plantLeftovers = [&] {
    for (const std::string* name : workingNames) files::WriteFile(root + "\\" + *name, "left by a killed build");
  };
  const auto expectNoWorkingFiles = [&] {
    for (const std::string* name : workingNames) EXPECT_FALSE(files::Exists(root + "\\" + *name)) << gbk::toUtf8(*name);
    EXPECT_TRUE(files::Exists(root + "\\" + G("a类\\乙2.html")));
  };

  // Stopped while the compiler runs: no box at all, the working files gone.
  plantLeftovers();
  std::atomic<bool> cancel{false};
  HttpOptions options;
  options.cancel = &cancel;
  HttpClient stoppableHttp(options);
  AppContext stoppable{view, stoppableHttp, ServiceHosts("http://127.0.0.1:1")};
  stoppable.lists.blog = app.lists.blog;
  StoppedCompiler stopped(cancel);
  BuildChmEbook(stoppable, stopped);
  EXPECT_FALSE(stopped.stopBefore);
  EXPECT_TRUE(stopped.stopAfter);  // the compiler is told of the stop
  EXPECT_EQ(view.notices, std::vector<std::string>{});
  EXPECT_EQ(view.errors, std::vector<std::string>{});
  expectNoWorkingFiles();

  // A build after a killed one compiles its own working files, then removes them.
  plantLeftovers();
  RecordingCompiler compiler(ChmOutcome::Built);
  BuildChmEbook(app, compiler);
  for (const std::string* name : workingNames)
    EXPECT_NE(compiler.working[*name], "left by a killed build") << gbk::toUtf8(*name);
  EXPECT_EQ(view.notices, std::vector<std::string>{"电子书打包完成！"});
  expectNoWorkingFiles();
}

}  // namespace
}  // namespace qz::blog
