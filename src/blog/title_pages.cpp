#include "blog/title_pages.h"

#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz::blog {

void WalkTitlePages(AppContext& app, const std::string& qq, int firstPage,
                    const std::function<void(const TitleRecord&)>& onRecord,
                    const std::function<void()>& afterPage) {
  static const std::string kProgress = G("正在读取日志列表");
  SharedState& st = app.state;
  std::string previousPage;
  int listed = 0;
  for (int page = firstPage; !app.Cancelled(); ++page) {
    app.view.Progress(kProgress, listed, 0);
    st.g_pageText = app.FetchPage(TitleListUrl(app.hosts, qq, page));
    const int count = st.SearchPage(TitleRecordPattern());
    for (int k = 1; k <= count; ++k) {
      st.g_matchNo = k;
      st.g_itemNo = text::numberToText(static_cast<long long>(k + (page - 1) * kPostsPerPage));
      onRecord(CutTitleRecord(st.Match(k)));
    }
    listed += count;
    afterPage();
    if (count <= kPostsPerPage - 1 || st.g_pageText == previousPage) break;
    previousPage = st.g_pageText;
  }
}

}  // namespace qz::blog
