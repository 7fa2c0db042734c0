#include "blog/chm_ebook.h"

#include <set>

#include "blog/chm_nickname.h"
#include "blog/chm_project_files.h"
#include "blog/post_paths.h"
#include "blog/saved_posts_root.h"
#include "blog/sort_list_view.h"
#include "platform/file_system.h"
#include "platform/gbk.h"

namespace qz::blog {

namespace {

constexpr int kCategoryColumn = 2;
constexpr int kDateColumn = 3;

// Every page and picture in the category folders of the listed posts,
// relative to the root: what the book must hold.
std::vector<std::string> BookContentFiles(const ReportList& list, const std::string& root) {
  std::set<std::string> folders;
  for (int r = 0; r < list.RowCount(); ++r) folders.insert(CategoryFolder(list.Cell(r, kCategoryColumn)));
  std::vector<std::string> files;
  for (const auto& folder : folders)
    for (const char* pattern : {"*.html", "*.jpg"})
      for (const auto& entry : files::Enumerate(root + "\\" + folder, pattern))
        if (!entry.folder) files.push_back(folder + "\\" + entry.name);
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
      break;
  }
  return G("电子书没有生成：CHM编译器出错。");
}

}  // namespace

void BuildChmEbook(AppContext& app, ChmCompiler& compiler) {
  const auto savedRoot = SavedPostsRoot(app, G("请先下载日志后再生成电子书！"));
  if (!savedRoot) return;
  const std::string root = *savedRoot;
  const auto inRoot = [&root](const std::string& name) { return root + "\\" + name; };
  ReportList& list = app.lists.blog;

  // The start page keeps the order the user gave the list; the contents are
  // grouped by category and the index follows the dates, both descending.
  files::WriteFile(inRoot(ChmStartPageName()), ChmStartPage(list, app.hosts));
  OnBlogListHeaderClicked(app, kCategoryColumn);
  // hha.dll and hhc.exe are not written: no compiler is carried, an
  // installed one is run instead (ChmCompiler).
  files::WriteFile(inRoot(ChmContentsName()), ChmContents(list));
  OnBlogListHeaderClicked(app, kDateColumn);
  files::WriteFile(inRoot(ChmKeywordIndexName()), ChmKeywordIndex(list));

  const std::string qq = app.view.EditText(EditBox::QQ);
  const ChmNames names = NamesFromPortraitReply(DownloadBytes(app.http, PortraitUrl(app.hosts, qq)), qq);
  files::WriteFile(inRoot(ChmProjectName()), ChmProjectFile({names.bookFile, names.title, true, {}}));
  // The batch line is written as the project's record of how hhc.exe is
  // started, but not run: it names a compiler next to the project, which we
  // do not carry. The installed compiler is run on the same files instead.
  files::WriteFile(inRoot(ChmBatchName()), ChmBatchFile(root));

  // The book is judged after the compiler has ended, not after a fixed wait:
  // the completion notice only when it is there.
  const ChmJob job{root, names.bookFile, names.title, BookContentFiles(list, root)};
  if (!app.Cancelled()) {
    const ChmOutcome outcome = compiler.Compile(job, app.view);
    if (!app.Cancelled()) app.view.Notice(OutcomeNotice(outcome));
  }

  for (const std::string* name :
       {&ChmBatchName(), &ChmProjectName(), &ChmContentsName(), &ChmKeywordIndexName(), &ChmStartPageName()})
    files::DeleteFile(inRoot(*name));
}

void BuildChmEbook(AppContext& app) {
  InstalledChmCompiler compiler;
  BuildChmEbook(app, compiler);
}

}  // namespace qz::blog
