#include "blog/title_pages.h"

#include <unordered_set>
#include <vector>

#include "blog/blog_profile.h"
#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz::blog {

std::vector<TitleRecord> ReadClassicTitlePage(AppContext& app, const std::string& qq, int page) {
  SharedState& st = app.state;
  st.g_pageText = app.FetchPage(TitleListUrl(app.hosts, qq, page));
  const int count = st.SearchPage(TitleRecordPattern());
  std::vector<TitleRecord> records;
  for (int k = 1; k <= count; ++k) records.push_back(CutTitleRecord(st.Match(k)));
  return records;
}

void WalkTitlePages(AppContext& app, const std::string& qq, int firstPage,
                    const std::function<void(const TitleRecord&)>& onRecord, const std::function<void()>& afterPage) {
  static const std::string kProgress = G("正在读取日志列表");
  SharedState& st = app.state;
  BlogProfile& profile = BlogProfileOf(app);
  std::unordered_set<std::string> seenIds;
  int listed = 0;
  for (int page = firstPage; page < firstPage + kMaxTitlePages && !app.Cancelled(); ++page) {
    app.view.Progress(kProgress, listed, 0);
    const std::vector<TitleRecord> records = profile.TitlePage(app, qq, page);
    const int count = static_cast<int>(records.size());
    bool anyNew = false;
    for (const TitleRecord& record : records) anyNew = seenIds.insert(record.blogId).second || anyNew;
    // A page of posts already listed means the service no longer follows the
    // offset: listing it again would only repeat rows.
    if (count > 0 && !anyNew) break;
    for (int k = 1; k <= count; ++k) {
      st.g_itemNo = text::numberToText(static_cast<long long>(k + (page - 1) * kPostsPerPage));
      onRecord(records[static_cast<size_t>(k - 1)]);
    }
    listed += count;
    afterPage();
    if (count <= kPostsPerPage - 1) break;
  }
}

}  // namespace qz::blog
