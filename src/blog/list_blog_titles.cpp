/*
 * Fills the blog list with one row per post title, walking the title pages from `firstPage` and
 * reporting the count or the failure. It records whether the list is incomplete, and the download
 * later reads that flag.
 */
#include "blog/list_blog_titles.h"

#include "shell/download_start.h"
#include "blog/title_pages.h"
#include "platform/gbk.h"
#include "shell/listing_report.h"
#include "web/text_ops.h"

namespace qz::blog {

void ListBlogTitles(AppContext& app, const std::string& qq, int firstPage) {
  ReportList& list = app.lists.blog;

  app.view.ServePendingMessages();
  // Cleared before the checks, so a rejected input leaves an empty, complete list.
  list.DeleteAllRows();
  app.lists.blogIncomplete = false;
  // A QQ box holding only spaces counts as empty.
  if (text::removeSpaces(app.view.EditText(EditBox::QQ)).empty()) {
    app.view.Notice(G("请输入QQ号码！"));
    return;
  }
  if (!TypedTextsAreExact(app)) return;

  WalkTitlePages(
      app, qq, firstPage,
      [&](const TitleRecord& record, const std::string& number) {
        const int row = list.AppendRow();
        list.SetCell(row, blog_column::kNumber, number);
        list.SetCell(row, blog_column::kTitle, text::removeSpaces(record.title));
        list.SetCell(row, blog_column::kCategory, record.category);
        list.SetCell(row, blog_column::kDate, record.date);
        list.SetCell(row, blog_column::kId, record.blogId);
      },
      [&] { list.SetCurrentRow(list.RowCount() - 1); });
  // Lost listing pages or a cancel mark the list incomplete, which keeps an earlier list page from
  // being replaced.
  app.lists.blogIncomplete = app.report.listingPagesLost > 0 || app.Cancelled();

  if (app.Cancelled()) return;
  list.SetCurrentRow(0);
  static const std::string kWhat = G("日志列表");
  if (!ListingReachedService(app, kWhat)) return;
  // An empty number in row 0 is taken to mean that no post was listed.
  if (list.Cell(0, blog_column::kNumber).empty()) {
    app.view.Notice(G("很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！") + ListingLossText(app, kWhat));
  } else {
    app.view.Notice(G("该QQ总共有日志 ") + text::numberToText(static_cast<long long>(list.RowCount())) + G(" 篇") +
                    ListingLossText(app, kWhat));
  }
}

}  // namespace qz::blog
