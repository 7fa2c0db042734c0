#include "blog/save_posts_as_text.h"

#include "blog/post_names.h"
#include "blog/post_paths.h"
#include "blog/saved_posts_root.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "web/text_ops.h"
#include "shell/root_files.h"

namespace qz::blog {

std::optional<std::string> ReadBrowserText(BrowserDocument& document, BrowserControl& browser) {
  document.Attach(nullptr, browser.Window());  // a failed attach reads the document held before
  return document.TryReadProperty("innerText");
}

namespace {

std::string CompletionText(int notConverted) {
  std::string text = G("转换txt格式完成！");
  if (notConverted > 0)
    text += G("\r\n其中 ") + text::numberToText(static_cast<long long>(notConverted)) + G(" 篇日志没有转换");
  return text;
}

}  // namespace

void SavePostsAsText(AppContext& app, BrowserControl& browser) {
  const auto savedRoot = SavedPostsRoot(app, G("请先下载日志后再转换！"));
  if (!savedRoot) return;
  const std::string root = savedRoot->path;
  const bool txtReady = EnterRootFolder(app, root + "\\txt");

  static const std::string kProgress = G("正在转换文本");
  ReportList& list = app.lists.blog;
  // The pages are found, and the texts named, as the download named them.
  const PostNames names = SavedPostNames(list, root);
  const int rows = list.RowCount();
  for (int i = 0; i < rows; ++i) {
    if (app.Cancelled()) return;
    list.SetCurrentRow(i);
    const int current = list.CurrentRow();
    const std::string category = list.Cell(current, blog_column::kCategory);
    const std::string title = list.Cell(current, blog_column::kTitle);
    const std::string number =
        names.NumberPart(list.Cell(current, blog_column::kId), list.Cell(current, blog_column::kNumber));
    browser.Navigate(PostPagePath(root, category, title, number));
    // The box counts only the load of the page asked for (not the end of the
    // page before, nor the document that showed the same address before), so
    // its wait alone decides when the text is there: reading sooner would hand
    // this file the text of the page before.
    // A page that never finished (or a document that cannot be read) has no
    // text to give: reading it would hand this file an empty or a stale text.
    // A renderer slowed down by a busy machine can miss the bound of one
    // read: a loaded page is asked again before it counts as lost.
    const bool loaded = browser.WaitUntilLoaded(kPageLoadTimeoutMs);
    std::optional<std::string> text;
    for (int attempt = 0; loaded && !text && attempt < kTextReadAttempts && !app.Cancelled(); ++attempt)
      text = ReadBrowserText(app.state.g_browserDoc, browser);
    if (app.Cancelled()) return;
    if (text && txtReady && EnterRootFolder(app, root + "\\txt\\" + CategoryFolder(category)))
      SaveRootFile(app, TextFilePath(root, category, title, number), *text);
    else ++app.report.notSaved;
    app.view.Progress(kProgress, i + 1, rows);
  }
  if (EndOfWritingAction(app)) app.view.Notice(CompletionText(app.report.notSaved));
}

}  // namespace qz::blog
