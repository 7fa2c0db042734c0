#include "blog/download_blog_posts.h"

#include "blog/list_page.h"
#include "blog/picture_pass.h"
#include "blog/post_pass.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "shell/download_start.h"

namespace qz {

void DownloadBlogPosts(AppContext& app) {
  const std::optional<std::string> root = BeginDownload(app);
  if (!root) return;
  DownloadPostsAndPictures(app);
  if (app.Cancelled()) return;
  if (files::WriteFile(blog::ListPagePath(*root), blog::BuildListPage(app.hosts, app.lists.blog)))
    app.view.Notice(G("日志下载完成！"));
}

void DownloadPostsAndPictures(AppContext& app) {
  const std::string root = app.DownloadRoot();
  const int pictures = blog::RunPostPass(app, root);
  if (app.Cancelled()) return;
  blog::RunPicturePass(app, root, pictures);
}

}  // namespace qz
