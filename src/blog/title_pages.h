#pragma once
// The paged title-list requests that the blog title list and the video scan
// both walk: 15 posts a page, one record search per page.

#include <functional>
#include <string>
#include <vector>

#include "blog/blog_requests.h"
#include "shell/app_context.h"

namespace qz::blog {

// Pages walked at most: 150 000 posts, well above any real account (a list
// of that many rows takes some tens of megabytes). A service that brings new
// posts on every page would otherwise be asked, and the list grown, without
// end; a list cut here counts a page not read, so the cut is reported.
inline constexpr int kMaxTitlePages = 10000;

// The classic title page: g_pageText = the page (empty when it did not come
// or is no title list, and counted as lost), its records searched into
// g_matches and cut.
std::vector<TitleRecord> ReadClassicTitlePage(AppContext& app, const std::string& qq, int page);

// From page `firstPage` on: the page's records read by the blog profile of
// `app`, then `onRecord` for each record with its running number (decimal,
// GBK digits); `afterPage` once the page is done. Stops after the first
// page of 14 records or fewer; before a page whose records are all posts
// already listed (a service that ignores the offset would otherwise be asked
// forever); and after kMaxTitlePages pages.
void WalkTitlePages(AppContext& app, const std::string& qq, int firstPage,
                    const std::function<void(const TitleRecord&, const std::string& number)>& onRecord,
                    const std::function<void()>& afterPage);

}  // namespace qz::blog
