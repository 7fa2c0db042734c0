#include "blog/list_blog_titles.h"

#include "blog/blog_requests.h"
#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz {

void ListBlogTitles(AppContext& app, const std::string& qq, int firstPage) {
  SharedState& st = app.state;
  ReportList& list = app.lists.blog;

  app.view.ServePendingMessages();
  list.DeleteAllRows();
  if (text::removeSpaces(app.view.EditText(EditBox::QQ)).empty()) {
    app.view.Notice(G("请输入QQ号码！"));
    return;
  }

  // A service that ignores the offset would answer every page with the same
  // full page; stop there instead of requesting forever.
  std::string previousPage;
  int page = firstPage;
  int count = 0;
  do {
    app.view.Progress(G("正在读取日志列表"), list.RowCount(), 0);
    st.g_pageText = app.FetchPage(blog::TitleListUrl(app.hosts, qq, page));
    count = st.SearchPage(blog::TitleRecordPattern());
    for (int k = 1; k <= count; ++k) {
      st.g_matchNo = k;
      st.g_itemNo = text::numberToText(static_cast<long long>(k + (page - 1) * blog::kPostsPerPage));
      const blog::TitleRecord record = blog::CutTitleRecord(st.Match(k));
      st.g_itemTitle = record.title;
      st.g_itemTitleAttr = record.category;
      st.g_itemDate = record.date;
      st.g_itemId = record.blogId;
      st.g_row = list.AppendRow();
      list.SetCell(st.g_row, 0, st.g_itemNo);
      list.SetCell(st.g_row, 1, text::removeSpaces(st.g_itemTitle));
      list.SetCell(st.g_row, 2, st.g_itemTitleAttr);
      list.SetCell(st.g_row, 3, st.g_itemDate);
      list.SetCell(st.g_row, 4, st.g_itemId);
    }
    list.SetCurrentRow(text::toInteger(st.g_itemNo) - 1);
    ++page;
    if (count > 14 && st.g_pageText == previousPage) break;
    previousPage = st.g_pageText;
  } while (count > 14);

  list.SetCurrentRow(0);
  if (list.Cell(0, 0).empty()) {
    app.view.Notice(G("很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！"));
  } else {
    app.view.Notice(G("该QQ总共有日志 ") + st.g_itemNo + G(" 篇"));
  }
}

}  // namespace qz
