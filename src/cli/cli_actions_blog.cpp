#include <charconv>
#include <memory>

#include "blog/chm_ebook.h"
#include "blog/download_blog_posts.h"
#include "blog/list_blog_titles.h"
#include "blog/save_posts_as_text.h"
#include "blog/sort_list_view.h"
#include "cli/cli_action.h"
#include "platform/gbk.h"

#ifdef QZDL_WITH_QT
#include "qt/browser_offscreen.h"
#endif

namespace qz::cli {

namespace {

// Text export, sorting and the e-book.
bool IsColumnNumber(const std::string& text) {
  int column = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), column);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

void ExportText(ActionEnv& env, std::shared_ptr<std::unique_ptr<BrowserControl>>& browser) {
#ifdef QZDL_WITH_QT
  // One offscreen browser box for the whole run, made when first needed.
  if (!*browser) *browser = qt::OpenOffscreenBrowser();
  blog::SavePostsAsText(env.app, **browser);
#else
  (void)browser;
  env.app.view.ErrorBox(std::string("export-text needs the browser box: this qzdl-cli was built without Qt (QZDL_GUI=OFF)"),
                        G("错误"));
#endif
}

std::vector<CliAction> TextAndBookActions() {
  auto browser = std::make_shared<std::unique_ptr<BrowserControl>>();
  return {
      {"sort-blog", {"COL"}, "click the header of blog list column COL (0-based): sort descending by text",
       [](ActionEnv& env, const std::vector<std::string>& args) {
         blog::OnBlogListHeaderClicked(env.app, std::stoi(args[0]));
       },
       [](const std::vector<std::string>& args) { return IsColumnNumber(args[0]); }},
      {"export-text", {}, "save every downloaded post as plain text (保存为文本)",
       [browser](ActionEnv& env, const std::vector<std::string>&) mutable { ExportText(env, browser); }},
      {"build-chm", {}, "compile the downloaded posts into a CHM e-book (生成CHM电子书)",
       [](ActionEnv& env, const std::vector<std::string>&) { blog::BuildChmEbook(env.app); }},
  };
}

}  // namespace

std::vector<CliAction> BlogActions() {
  std::vector<CliAction> rows = {
      {"list-blog", {}, "list the blog titles (查看日志列表)",
       [](ActionEnv& env, const std::vector<std::string>&) {
         ListBlogTitles(env.app, env.app.view.EditText(EditBox::QQ), 1);
       }},
      {"download-blog", {}, "download every listed post, its pictures and the list page (下载日志)",
       [](ActionEnv& env, const std::vector<std::string>&) { DownloadBlogPosts(env.app); }},
  };
  for (auto& row : TextAndBookActions()) rows.push_back(std::move(row));
  return rows;
}

}  // namespace qz::cli
