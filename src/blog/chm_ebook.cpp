#include "blog/chm_ebook.h"

#include <set>

#include "blog/blog_profile.h"
#include "blog/chm_nickname.h"
#include "blog/chm_project_files.h"
#include "blog/post_names.h"
#include "blog/post_paths.h"
#include "blog/saved_posts_root.h"
#include "blog/sort_list_view.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/root_files.h"

namespace qz::blog {

namespace {

// Every page and picture in the category folders of the listed posts,
// relative to the root: what the book must hold.
std::vector<std::string> BookContentFiles(const ReportList& list, const std::string& root) {
  std::set<std::string> folders;
  for (int r = 0; r < list.RowCount(); ++r) folders.insert(CategoryFolder(list.Cell(r, blog_column::kCategory)));
  std::vector<std::string> files;
  for (const auto& folder : folders) {
    // A linked folder is no folder of the download: its files stay out of the book.
    if (files::IsLink(root + "\\" + folder)) continue;
    for (const char* pattern : {"*.html", "*.jpg"})
      for (const auto& entry : files::Enumerate(root + "\\" + folder, pattern))
        if (!entry.folder) files.push_back(folder + "\\" + entry.name);
  }
  return files;
}

std::string OutcomeNotice(ChmOutcome outcome) {
  switch (outcome) {
    case ChmOutcome::Built:
      return G("电子书打包完成！");
    case ChmOutcome::NoCompiler:
      return G("电子书没有生成：找不到CHM编译器（chmcmd或hhc.exe），请先安装。");
    case ChmOutcome::TimedOut:
      return G("电子书没有生成：CHM编译器没有按时结束。");
    case ChmOutcome::CompilerFailed:
    case ChmOutcome::Stopped:  // only a cancelled action stops it, and that tells nothing
      break;
  }
  return G("电子书没有生成：CHM编译器出错。");
}

// The working files go when the action ends, however it ends: a run that
// was stopped leaves none, and those a killed run left are written over by
// the next and go with its own.
class WorkingFiles {
 public:
  explicit WorkingFiles(std::string root) : root_(std::move(root)) {}
  ~WorkingFiles() {
    for (const std::string* name :
         {&ChmBatchName(), &ChmProjectName(), &ChmContentsName(), &ChmKeywordIndexName(), &ChmStartPageName()})
      files::DeleteFile(root_ + "\\" + *name);
  }
  WorkingFiles(const WorkingFiles&) = delete;
  WorkingFiles& operator=(const WorkingFiles&) = delete;

 private:
  std::string root_;
};

}  // namespace

void BuildChmEbook(AppContext& app, ChmCompiler& compiler) {
  const auto savedRoot = SavedPostsRoot(app, G("请先下载日志后再生成电子书！"));
  if (!savedRoot) return;
  const std::string root = savedRoot->path;
  const auto inRoot = [&root](const std::string& name) { return root + "\\" + name; };
  ReportList& list = app.lists.blog;
  // The book links the pages as the download named them (the names do not
  // follow the order the list is sorted in below).
  const PostNames postNames = SavedPostNames(list, root);
  const WorkingFiles workingFiles(root);
  // Each step starts only when nobody has asked the action to stop; the
  // working files written so far go with workingFiles.
  static const std::string kWriting = G("正在写入电子书目录");
  static const std::string kNick = G("正在读取QQ昵称");

  // The start page keeps the order the user gave the list; the contents are
  // grouped by category and the index follows the dates, both descending.
  app.view.Progress(kWriting, 1, 3);
  SaveRootFile(app, inRoot(ChmStartPageName()), ChmStartPage(list, app.hosts, postNames));
  if (app.Cancelled()) return;
  OnBlogListHeaderClicked(app, blog_column::kCategory);
  // hha.dll and hhc.exe are not written: no compiler is carried, an
  // installed one is run instead (ChmCompiler).
  app.view.Progress(kWriting, 2, 3);
  SaveRootFile(app, inRoot(ChmContentsName()), ChmContents(list, postNames));
  if (app.Cancelled()) return;
  OnBlogListHeaderClicked(app, blog_column::kDate);
  app.view.Progress(kWriting, 3, 3);
  SaveRootFile(app, inRoot(ChmKeywordIndexName()), ChmKeywordIndex(list, postNames));
  if (app.Cancelled()) return;

  const std::string qq = app.view.EditText(EditBox::QQ);
  app.view.Step(kNick);
  const ChmNames names = NamesFromQuotedNick(BlogProfileOf(app).QuotedNick(app, qq), qq);
  // A session that ended meanwhile leaves a book with no name to give it.
  if (app.Cancelled()) return;
  // A list that lacks posts would make a thinner book than the one an
  // earlier run made: that one stays, and the action says so.
  if (app.lists.blogIncomplete && files::IsPlainFile(inRoot(names.bookFile))) {
    ++app.report.notSaved;
    app.view.Notice(G("电子书没有生成：日志列表没有读全，以前生成的电子书保留不变。"));
    return;
  }
  SaveRootFile(app, inRoot(ChmProjectName()), ChmProjectFile({names.bookFile, names.title, true, {}}));
  // The batch line is written as the project's record of how hhc.exe is
  // started, but not run: it names a compiler next to the project, which we
  // do not carry. The installed compiler is run on the same files instead.
  SaveRootFile(app, inRoot(ChmBatchName()), ChmBatchFile(root));

  // The book is judged after the compiler has ended, not after a fixed wait:
  // the completion notice only when it is there.
  const ChmJob job{root, names.bookFile, names.title, BookContentFiles(list, root), [&app] { return app.Cancelled(); }};
  // Working files that could not be written make no book: the error box
  // names the first.
  if (!app.Cancelled() && !app.report.writeFailed) {
    const ChmOutcome outcome = compiler.Compile(job, app.view);
    if (EndOfWritingAction(app) && outcome != ChmOutcome::Stopped) app.view.Notice(OutcomeNotice(outcome));
  } else {
    EndOfWritingAction(app);
  }
}

void BuildChmEbook(AppContext& app) {
  InstalledChmCompiler compiler;
  BuildChmEbook(app, compiler);
}

}  // namespace qz::blog
