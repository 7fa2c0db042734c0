#include "blog/list_blog_titles.h"
#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> BlogActions() {
  return {
      {"list-blog", {}, "list the blog titles (查看日志列表)",
       [](ActionEnv& env, const std::vector<std::string>&) {
         ListBlogTitles(env.app, env.app.view.EditText(EditBox::QQ), 1);
       }},
  };
}

}  // namespace qz::cli
