// The current blog profile: the signed-in interface, one paced request at a
// time through the proxy host, with the session's cookies and token.

#include <unordered_set>

#include "blog/article_page.h"
#include "blog/blog_profile.h"
#include "blog/chm_nickname.h"
#include "blog/comment_block.h"
#include "blog/current_blog_readers.h"
#include "shell/listing_report.h"
#include "shell/service_get.h"

namespace qz::blog {

namespace {

// Each article is asked when its turn comes: the pace, not the connections,
// bounds the requests of a signed-in visit.
class CurrentArticles final : public ArticleSource {
 public:
  CurrentArticles(AppContext& app, std::string qq, std::vector<std::string> ids)
      : app_(app), qq_(std::move(qq)), ids_(std::move(ids)) {}

  Article Take(size_t row) override {
    if (row >= ids_.size() || app_.Cancelled()) return {};
    const ServiceAnswer answer =
        ServiceGet(app_, Host::UserProxy, CurrentArticlePath(qq_, ids_[row], RequestToken(app_.session)));
    // An article that did not come is read as an empty page, as the classic
    // profile reads one, and counts as not whole; so does an answer that is
    // no page at all.
    Article article = ReadCurrentArticle(answer.Whole() ? std::string_view(answer.body) : std::string_view());
    article.whole = answer.Whole() && IsArticleAnswer(answer.body);
    return article;
  }

 private:
  AppContext& app_;
  std::string qq_;
  std::vector<std::string> ids_;
};

class Current final : public BlogProfile {
 public:
  std::vector<TitleRecord> TitlePage(AppContext& app, const std::string& qq, int page) override {
    const ServiceAnswer answer = ServiceGet(app, Host::UserProxy,
                                            CurrentTitleListPath(qq, app.session.Uin(), (page - 1) * kPostsPerPage,
                                                                 kPostsPerPage, RequestToken(app.session)));
    bool ok = false;
    std::vector<TitleRecord> records =
        answer.Whole() ? ReadCurrentTitleList(answer.body, ok) : std::vector<TitleRecord>{};
    // A page that could not be read ends the list as an empty one would; the
    // loss is noted so the count that follows is not taken for the whole.
    NoteListingPage(app, answer.status, ok);
    return records;
  }

  std::unique_ptr<ArticleSource> Articles(AppContext& app, const std::string& qq, const ReportList& list,
                                          int idColumn) override {
    std::vector<std::string> ids;
    for (int row = 0; row < list.RowCount(); ++row) ids.push_back(list.Cell(row, idColumn));
    return std::make_unique<CurrentArticles>(app, qq, std::move(ids));
  }

  std::string CommentText(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                          int* failedPages) override {
    std::string block;
    std::unordered_set<std::string> seen;
    const int pages = CommentPageCount(commentCount);
    int failedInARow = 0;
    int k = 1;
    for (; k <= pages && k <= kMaxCommentPages && !app.Cancelled(); ++k) {
      const ServiceAnswer answer = ServiceGet(
          app, Host::UserProxy,
          CurrentCommentsPath(qq, blogId, (k - 1) * kCommentsPerPage, kCommentsPerPage, RequestToken(app.session)));
      if (app.Cancelled()) break;
      bool ok = false;
      const std::vector<CommentRow> rows =
          answer.Whole() ? ReadCurrentComments(answer.body, ok) : std::vector<CommentRow>{};
      if (!ok) {
        if (failedPages) ++*failedPages;
        // Not without end: a count in the millions would cost a request each.
        if (++failedInARow >= kMaxCommentPagesFailedInARow) break;
        continue;
      }
      failedInARow = 0;
      if (rows.empty()) break;  // no more comments, whatever the count said
      bool anyNew = false;
      for (const CommentRow& row : rows) anyNew = seen.insert(row.id).second || anyNew;
      // A page of comments already taken: the service no longer follows the start.
      if (!anyNew) break;
      app.state.g_pageText = CommentRowsAsReplyList(rows);
      if (block.size() + app.state.g_pageText.size() > kMaxCommentBlockBytes) {
        NoteCommentsCut(app, failedPages);
        break;
      }
      block += app.state.g_pageText;
      // A short page is the last: the interface sends no total.
      if (rows.size() < static_cast<size_t>(kCommentsPerPage)) break;
    }
    if (k > kMaxCommentPages && pages > kMaxCommentPages) NoteCommentsCut(app, failedPages);
    return block;
  }

  std::string QuotedNick(AppContext& app, const std::string& qq) override {
    const ServiceAnswer answer = ServiceGet(app, Host::UserProxy, CurrentPortraitPath(qq, RequestToken(app.session)));
    return answer.Whole() ? QuotedNickOfPortraitReply(answer.body) : std::string();
  }
};

}  // namespace

BlogProfile& CurrentBlogProfile() {
  static Current profile;
  return profile;
}

}  // namespace qz::blog
