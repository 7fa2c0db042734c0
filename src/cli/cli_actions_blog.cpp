/*
 * Blog command-line rows: listing titles and downloading posts, followed by the text export, sort
 * and CHM e-book rows from TextAndBookActions. Export-text is the only row that needs the browser
 * box; it makes the box through env.openBrowser on first use and keeps it in env for the rest of
 * the run.
 */
#include "blog/chm_ebook.h"
#include "blog/download_blog_posts.h"
#include "blog/list_blog_titles.h"
#include "blog/save_posts_as_text.h"
#include "blog/sort_list_view.h"
#include "cli/cli_action.h"
#include "platform/gbk.h"

namespace qz::cli {

namespace {

void ExportText(ActionEnv& env) {
  // The box is made at most once per run, and later export-text steps reuse it. When the factory
  // is empty, browser stays null and the error below is reported instead.
  if (!env.browser && env.openBrowser) env.browser = env.openBrowser();
  if (!env.browser) {
    env.app.view.ErrorBox(
        std::string("export-text needs the browser box: this qzdl-cli was built without Qt (QZDL_GUI=OFF)"), G("错误"));
    return;
  }
  blog::SavePostsAsText(env.app, *env.browser);
}

// Text export, sorting and the e-book.
std::vector<CliAction> TextAndBookActions() {
  return {
      {"sort-blog",
       {"COL"},
       "click the header of blog list column COL (0-based): sort descending by text",
       [](ActionEnv& env, const std::vector<std::string>& args) {
         // The validator has already proved the column parses, so the -1 fallback is not reached.
         blog::OnBlogListHeaderClicked(env.app, ParseIndex(args[0]).value_or(-1));
       },
       [](const std::vector<std::string>& args) { return ParseIndex(args[0]).has_value(); }},
      {"export-text",
       {},
       "save every downloaded post as plain text (保存为文本)",
       [](ActionEnv& env, const std::vector<std::string>&) { ExportText(env); }},
      {"build-chm",
       {},
       "compile the downloaded posts into a CHM e-book (生成CHM电子书)",
       [](ActionEnv& env, const std::vector<std::string>&) { blog::BuildChmEbook(env.app); }},
  };
}

}  // namespace

std::vector<CliAction> BlogActions() {
  std::vector<CliAction> rows = {
      {"list-blog",
       {},
       "list the blog titles (查看日志列表)",
       [](ActionEnv& env, const std::vector<std::string>&) {
         // The QQ text comes from the view, which holds what --qq gave. Listing starts at page 1.
         blog::ListBlogTitles(env.app, env.app.view.EditText(EditBox::QQ), 1);
       }},
      {"download-blog",
       {},
       "download every listed post, its pictures and the list page (下载日志)",
       [](ActionEnv& env, const std::vector<std::string>&) { blog::DownloadBlogPosts(env.app); }},
  };
  // These rows go after list-blog and download-blog, so the usage text shows them in that order.
  for (auto& row : TextAndBookActions()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace qz::cli
