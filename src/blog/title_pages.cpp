#include "blog/title_pages.h"

#include <unordered_set>
#include <vector>

#include "blog/blog_profile.h"
#include "blog/title_list_answer.h"
#include "platform/gbk.h"
#include "shell/listing_report.h"
#include "web/http_client.h"
#include "web/text_ops.h"

namespace qz::blog {

std::vector<TitleRecord> ReadClassicTitlePage(AppContext& app, const std::string& qq, int page) {
  SharedState& st = app.state;
  const HttpResult answer = app.http.Get(TitleListUrl(app.hosts, qq, page));
  st.g_pageText = ListingPageText(app, answer, IsTitleListAnswer);
  const int count = st.SearchPage(TitleRecordPattern());
  std::vector<TitleRecord> records;
  for (int k = 1; k <= count; ++k) records.push_back(CutTitleRecord(st.Match(k)));
  return records;
}

void WalkTitlePages(AppContext& app, const std::string& qq, int firstPage,
                    const std::function<void(const TitleRecord&, const std::string& number)>& onRecord,
                    const std::function<void()>& afterPage) {
  static const std::string kProgress = G("正在读取日志列表");
  BlogProfile& profile = BlogProfileOf(app);
  std::unordered_set<std::string> seenIds;
  BeginListing(app);
  int listed = 0;
  // Rows are numbered as listed; on a service that pages soundly that is the
  // post's place in the list.
  long long number = static_cast<long long>(firstPage - 1) * kPostsPerPage;
  bool ended = false;  // by the list's own end, not the page bound
  for (int page = firstPage; page < firstPage + kMaxTitlePages && !app.Cancelled(); ++page) {
    app.view.Progress(kProgress, listed, 0);
    const std::vector<TitleRecord> records = profile.TitlePage(app, qq, page);
    const int count = static_cast<int>(records.size());
    // Each post is listed once: a page that repeats posts already listed
    // adds only its new ones, and a page of nothing new means the service no
    // longer follows the offset (listing on would only repeat rows).
    std::vector<bool> isNew(records.size());
    bool anyNew = false;
    for (size_t k = 0; k < records.size(); ++k)
      anyNew = (isNew[k] = seenIds.insert(records[k].blogId).second) || anyNew;
    if (count > 0 && !anyNew) {
      ended = true;
      break;
    }
    for (int k = 1; k <= count; ++k) {
      if (!isNew[static_cast<size_t>(k - 1)]) continue;
      onRecord(records[static_cast<size_t>(k - 1)], text::numberToText(++number));
    }
    listed += count;
    afterPage();
    if (count <= kPostsPerPage - 1) {
      ended = true;
      break;
    }
  }
  // The page bound cut the list: what lies beyond it counts as not read.
  if (!ended && !app.Cancelled()) ++app.report.listingPagesLost;
}

}  // namespace qz::blog
