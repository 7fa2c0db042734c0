#include "blog/list_blog_titles.h"

#include "shell/download_start.h"
#include "blog/title_pages.h"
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
  if (!TypedTextsAreExact(app)) return;

  blog::WalkTitlePages(
      app, qq, firstPage,
      [&](const blog::TitleRecord& record) {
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
      },
      [&] { list.SetCurrentRow(text::toInteger(st.g_itemNo) - 1); });

  if (app.Cancelled()) return;
  list.SetCurrentRow(0);
  if (list.Cell(0, 0).empty()) {
    app.view.Notice(G("很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！"));
  } else {
    app.view.Notice(G("该QQ总共有日志 ") + st.g_itemNo + G(" 篇"));
  }
}

}  // namespace qz
