#include "blog/download_blog_posts.h"

#include "blog/list_page.h"
#include "blog/picture_pass.h"
#include "blog/post_pass.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"

namespace qz {

void DownloadBlogPosts(AppContext& app) {
  if (app.view.EditText(EditBox::SaveLocation).empty() || app.view.EditText(EditBox::QQ).empty()) {
    app.view.Notice(G("请先输入QQ号码并选择保存位置"));
    return;
  }
  app.view.Notice(G("点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。"));
  const std::string root = app.DownloadRoot();
  files::CreateFolder(root);
  DownloadPostsAndPictures(app);
  if (files::WriteFile(blog::ListPagePath(root), blog::BuildListPage(app.hosts, app.lists.blog)))
    app.view.Notice(G("日志下载完成！"));
}

void DownloadPostsAndPictures(AppContext& app) {
  const std::string root = app.DownloadRoot();
  const int pictures = blog::RunPostPass(app, root);
  blog::RunPicturePass(app, root, pictures);
}

}  // namespace qz
