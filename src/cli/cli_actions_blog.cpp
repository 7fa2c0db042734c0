#include "blog/download_blog_posts.h"
#include "blog/list_blog_titles.h"
#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> BlogActions() {
  return {
      {"list-blog", {}, "list the blog titles (查看日志列表)",
       [](ActionEnv& env, const std::vector<std::string>&) {
         ListBlogTitles(env.app, env.app.view.EditText(EditBox::QQ), 1);
       }},
      {"download-blog", {}, "download every listed post, its pictures and the list page (下载日志)",
       [](ActionEnv& env, const std::vector<std::string>&) { DownloadBlogPosts(env.app); }},
  };
}

}  // namespace qz::cli
