#include "blog/post_pass.h"

#include "blog/article_page.h"
#include "blog/blog_requests.h"
#include "blog/comment_block.h"
#include "blog/picture_pass.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "session/time_stamp.h"
#include "shell/root_files.h"
#include "web/transfer_queue.h"

namespace qz::blog {

PostRow SelectPostRow(AppContext& app, int row, const PostNames& names) {
  ReportList& list = app.lists.blog;
  list.SetCurrentRow(row);
  PostRow post{list.Cell(row, blog_column::kNumber),   list.Cell(row, blog_column::kTitle),
               list.Cell(row, blog_column::kCategory), list.Cell(row, blog_column::kDate),
               list.Cell(row, blog_column::kId),       {}};
  post.suffix = names.Suffix(post.blogId);
  return post;
}

QueuedPictures QueuePostPictures(AppContext& app, const PostRow& post, int queuedBefore, PictureNames& chosen) {
  SharedState& st = app.state;
  ReportList& queue = app.lists.pictureQueue;
  const int count = st.SearchPage(PicturePattern());
  QueuedPictures queued;
  queued.links.reserve(static_cast<size_t>(count));
  queued.fileNames.reserve(static_cast<size_t>(count));
  for (int j = 1; j <= count; ++j) {
    const std::string address = PictureAddress(st.Match(j));
    const int row = queue.AppendRow();
    queue.SetCell(row, picture_column::kAddress, address);
    queue.SetCell(row, picture_column::kCategory, post.category);
    queue.SetCell(row, picture_column::kTitle, post.title);
    queue.SetCell(row, picture_column::kPostNumber, post.number);
    const PictureRow picture{post.number, post.title, post.category, address, post.suffix};
    std::string name = chosen.Claim(post.category, PictureName(queuedBefore + j, picture), address);
    // The page links the picture by its name relative to the page's own folder.
    queued.links.push_back({address, PageHref(name)});
    queued.fileNames.push_back(std::move(name));
  }
  return queued;
}

void SavePostPage(AppContext& app, const std::string& root, const PostPageTemplate& page, const PostRow& post,
                  const Article& article, const std::vector<PictureLink>& pictures, BackupRecord* record) {
  const std::string& body = article.body;
  int failedCommentPages = 0;
  const std::string comments = app.view.CommentsChecked()
                                   ? BuildCommentBlock(app, app.view.EditText(EditBox::QQ), post.blogId,
                                                       article.commentCount, &failedCommentPages)
                                   : std::string();
  if (app.Cancelled()) return;  // the page would miss what the cancel cut off
  const int lost = (article.whole ? 0 : 1) + failedCommentPages;
  app.report.notSaved += lost;
  if (!EnterRootFolder(app, CategoryFolderPath(root, post.category))) {
    if (lost == 0) ++app.report.notSaved;
    return;
  }
  const std::string path = PostPagePath(root, post.category, post.title, post.number + post.suffix);
  // A page made of answers that did not all come whole never replaces a
  // page an earlier run saved.
  if (lost > 0 && files::IsPlainFile(path)) return;
  // Nor does the service's page for an article it says it does not have:
  // the earlier page stays, and the post counts as not saved, since this run
  // did not bring it again.
  const bool holdsBody = HoldsArticleBody(article.page);
  if (!holdsBody && files::IsPlainFile(path)) {
    ++app.report.notSaved;
    return;
  }
  // The page is written once, already pointing at the files its pictures
  // get in the picture pass: the bytes the rewrite after each saved picture
  // would leave.
  const std::string unlinked = BuildPostPage(page, post.title, body, comments);
  const bool saved =
      SaveRootFile(app, path, pictures.empty() ? unlinked : PointPageAtPictures(unlinked, pictures).page);
  // A page that holds the whole post carries the post's time; a page missing
  // part of it, or a date the list did not give as a time, keeps the time of
  // writing.
  if (!saved || lost > 0 || !holdsBody) return;
  if (const std::optional<int64_t> time = ServiceTimeStamp(post.date)) files::SetModifiedTime(path, *time);
  if (record) record->NotePostPage(path, {post.blogId, post.number, post.title, post.category, post.date, {}});
}

std::vector<std::string> RunPostPass(AppContext& app, const std::string& root, const RecordBook& records,
                                     const PostNames& names) {
  static const std::string kProgress = G("下载日志");
  app.lists.pictureQueue.DeleteAllRows();
  const PostPageTemplate page = MakePostPageTemplate(app.hosts);
  const std::string qq = app.view.EditText(EditBox::QQ);
  const int posts = app.lists.blog.RowCount();
  // Every article is requested ahead of its turn; the pass takes each page
  // when it gets to the post, so it sees what the request at that point
  // would have given.
  const std::unique_ptr<ArticleSource> articles =
      BlogProfileOf(app).Articles(app, qq, app.lists.blog, blog_column::kId);
  std::vector<std::string> pictures;  // the file name of each queued picture
  PictureNames chosen(root, records);
  for (int s = 0; s < posts; ++s) {
    if (app.Cancelled()) return pictures;
    app.view.Progress(kProgress, s, posts);
    const PostRow post = SelectPostRow(app, s, names);
    const Article article = articles->Take(static_cast<size_t>(s));
    if (app.Cancelled()) return pictures;  // the page would miss what the cancel cut off
    app.state.g_pageText = article.page;
    // The pictures of an article that did not come whole are not taken: its
    // page is the stub, or the page an earlier run saved stays, with the
    // pictures that run saved for it.
    QueuedPictures queued;
    if (article.whole) queued = QueuePostPictures(app, post, static_cast<int>(pictures.size()), chosen);
    pictures.insert(pictures.end(), queued.fileNames.begin(), queued.fileNames.end());
    SavePostPage(app, root, page, post, article, queued.links, records.For(ListPagePath(root)));
  }
  app.view.Progress(kProgress, posts, posts);
  return pictures;
}

}  // namespace qz::blog
