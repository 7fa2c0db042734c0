/*
 * Builds and saves the page of posts the backup record still holds but the current blog list no
 * longer shows. It reuses the list page's header, row and footer, swapping only the title text.
 */
#include "blog/kept_posts_page.h"

#include <set>

#include "blog/list_page.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/main_lists.h"
#include "shell/root_files.h"
#include "web/text_ops.h"

namespace qz::blog {

std::string BuildKeptPostsPage(const ServiceHosts& hosts, const std::vector<RecordedPost>& posts) {
  static const std::string kListTitle = G("日志列表"), kKeptTitle = G("以前备份的日志");
  // Each occurrence of the list title in the header becomes the kept-posts title.
  std::string page = text::replaceAll(ListPageHeader(hosts), kListTitle, kKeptTitle);
  for (const RecordedPost& post : posts)
    page += ListPageRow(post.number, post.title, post.category, post.date, post.page);
  return page + ListPageFooter(hosts);
}

void SaveKeptPostsPage(AppContext& app, const std::string& root, BackupRecord& record) {
  std::set<std::string> listed;
  const ReportList& blog = app.lists.blog;
  // The post ids of every listed row; PostsBesides returns the recorded posts outside this set.
  for (int row = 0; row < blog.RowCount(); ++row) listed.insert(blog.Cell(row, blog_column::kId));
  const std::vector<RecordedPost> kept = record.PostsBesides(listed);
  const std::string path = KeptPostsPagePath(root);
  // Skipped only when there is nothing to keep and no earlier page exists; otherwise the page is
  // rewritten, possibly with no rows.
  if (kept.empty() && !files::IsPlainFile(path)) return;
  SaveRootFile(app, path, BuildKeptPostsPage(app.hosts, kept));
}

}  // namespace qz::blog
