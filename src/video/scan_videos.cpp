/*
 * Lists the videos embedded in the blog posts of the QQ number typed by the user. ScanVideos
 * clears the scan list, fills it from the title pages, then walks its rows in order. For each row
 * it takes that post's article from a source whose requests were started ahead, and passes the
 * page to AppendPostVideos. AppendPostVideos appends one video row per player match. The running
 * number `videoNo` is passed by reference, so numbering continues across posts.
 */
#include "video/scan_videos.h"

#include "shell/download_start.h"
#include "blog/blog_profile.h"
#include "blog/blog_requests.h"
#include "blog/title_pages.h"
#include "platform/gbk.h"
#include "shell/listing_report.h"
#include "video/embedded_video.h"
#include "web/text_ops.h"
#include "web/transfer_queue.h"

namespace qz::video {

namespace {

// The title pass: the title-list pages of `qq` into the scan list, without a
// message of its own.
void ListScanTitles(AppContext& app, const std::string& qq) {
  ReportList& scan = app.lists.scan;
  blog::WalkTitlePages(
      app, qq, 1,
      [&](const blog::TitleRecord& record, const std::string& number) {
        // Each title record becomes one row; its blog id in kId is what the article requests are
        // later keyed on.
        const int row = scan.AppendRow();
        scan.SetCell(row, scan_column::kNumber, number);
        scan.SetCell(row, scan_column::kTitle, text::removeSpaces(record.title));
        scan.SetCell(row, scan_column::kCategory, record.category);
        scan.SetCell(row, scan_column::kId, record.blogId);
      },
      [&] { scan.SetCurrentRow(scan.RowCount() - 1); });
}

}  // namespace

void ScanVideos(AppContext& app) {
  app.view.ServePendingMessages();
  app.lists.scan.DeleteAllRows();
  const std::string qq = app.view.EditText(EditBox::QQ);
  if (text::removeSpaces(qq).empty()) {
    app.view.Notice(G("请输入QQ号码！"));
    return;
  }
  if (!TypedTextsAreExact(app)) return;
  ListScanTitles(app, qq);
  // A cancelled title pass ends here, before any article is requested.
  if (app.Cancelled()) return;
  static const std::string kWhat = G("日志列表");
  if (!ListingReachedService(app, kWhat)) return;

  static const std::string kProgress = G("正在检测视频");
  ReportList& scan = app.lists.scan;
  const int posts = scan.RowCount();
  // Every article is requested ahead of its turn; the pass takes each page
  // when it gets to the post.
  const std::unique_ptr<blog::ArticleSource> articles =
      blog::BlogProfileOf(app).Articles(app, qq, scan, scan_column::kId);
  // Stays one past the last number given out, so three players over two posts leave it at 4 and
  // the notice reports 3.
  int videoNo = 1;
  for (int row = 0; row < posts; ++row) {
    if (app.Cancelled()) return;
    app.view.Progress(kProgress, row, posts);
    scan.SetCurrentRow(row);
    const std::string title = scan.Cell(scan.CurrentRow(), scan_column::kTitle);
    blog::Article article = articles->Take(static_cast<size_t>(row));
    // Checked again after Take, because waiting for the page can outlast a cancel.
    if (app.Cancelled()) return;
    AppendPostVideos(app, title, std::move(article.page), videoNo);
  }
  app.view.Progress(kProgress, posts, posts);
  app.view.Notice(G("该空间共有 ") + text::numberToText(static_cast<long long>(videoNo - 1)) + G(" 个视频") +
                  ListingLossText(app, kWhat));
}

void AppendPostVideos(AppContext& app, const std::string& title, std::string articleText, int& videoNo) {
  SharedState& st = app.state;
  ReportList& videos = app.lists.videos;
  // SearchPage and Match read the shared g_pageText, so the page must be stored there first;
  // matches are numbered from 1.
  st.g_pageText = std::move(articleText);
  const int matches = st.SearchPage(EmbeddedVideoPattern());
  for (int k = 1; k <= matches; ++k) {
    const int row = videos.AppendRow();
    videos.SetCell(row, video_column::kAddress, CutVideoAddress(st.Match(k)));
    videos.SetCell(row, video_column::kTitle, title);
    videos.SetCell(row, video_column::kNumber, text::numberToText(static_cast<long long>(videoNo)));
    ++videoNo;
  }
}

}  // namespace qz::video
