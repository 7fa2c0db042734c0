#include "blog/download_blog_posts.h"

#include "blog/kept_posts_page.h"
#include "blog/list_page.h"
#include "blog/picture_pass.h"
#include "blog/post_pass.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/download_start.h"
#include "shell/root_files.h"
#include "web/text_ops.h"

namespace qz::blog {

namespace {

// "日志下载完成！" stays the first line; a second line tells how many files
// (post pages, pictures, comment pages) could not be saved, as the photo
// download does.
std::string CompletionText(int failed) {
  std::string text = G("日志下载完成！");
  if (failed > 0) text += G("\r\n其中 ") + text::numberToText(static_cast<long long>(failed)) + G(" 个文件下载失败");
  return text;
}

}  // namespace

void DownloadBlogPosts(AppContext& app) {
  const std::optional<HeldRoot> root = BeginDownload(app);
  if (!root) return;
  const std::string listPage = ListPagePath(root->path);
  // Every post's page is named once, before any is written; the list page
  // links the same names.
  const PostNames names = PostNames::Choose(app.lists.blog, root->records.For(listPage));
  DownloadPostsAndPictures(app, root->records, names);
  if (app.Cancelled()) return;
  // The list page only over a download whose files were all written; a
  // list that lacks posts keeps the list page an earlier run saved (and
  // counts it as not saved).
  if (app.lists.blogIncomplete && files::IsPlainFile(listPage)) ++app.report.notSaved;
  else if (!app.report.writeFailed) SaveRootFile(app, listPage, BuildListPage(app.hosts, app.lists.blog, names));
  // Only a whole list tells which posts are gone.
  if (!app.lists.blogIncomplete && !app.report.writeFailed)
    if (BackupRecord* record = root->records.For(listPage)) SaveKeptPostsPage(app, root->path, *record);
  if (EndOfWritingAction(app)) app.view.Notice(CompletionText(app.report.notSaved));
}

void DownloadPostsAndPictures(AppContext& app, const RecordBook& records, const PostNames& names) {
  const std::string root = app.DownloadRoot();
  const std::vector<std::string> pictures = RunPostPass(app, root, records, names);
  if (app.Cancelled()) return;
  RunPicturePass(app, root, pictures, records);
}

}  // namespace qz::blog
