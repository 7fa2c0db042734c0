// The classic blog profile: the public interface, no sign-in. Its readers
// stay where they always were; this file only hands the actions to them.

#include "blog/article_page.h"
#include "blog/blog_profile.h"
#include "blog/chm_nickname.h"
#include "blog/comment_block.h"
#include "blog/title_pages.h"
#include "web/transfer_queue.h"

namespace qz::blog {

namespace {

// Every article is requested ahead of its turn, over the client's connections.
class ClassicArticles final : public ArticleSource {
 public:
  ClassicArticles(AppContext& app, const std::string& qq, const ReportList& list, int idColumn)
      : pages_(app.http, ArticleRequests(app.hosts, qq, list, idColumn)) {}

  Article Take(size_t row) override {
    const HttpResult result = pages_.Take(row);
    Article article;
    article.page = PageText(result);
    article.body = ArticleBody(article.page);
    article.commentCount = CommentCount(article.page);
    // An answer that is no page at all (empty, random bytes, a zero byte
    // in it, its markers out of order) is as lost as a broken transfer.
    article.whole = CameWhole(result) && IsArticleAnswer(result.body);
    return article;
  }

 private:
  TransferQueue pages_;
};

class Classic final : public BlogProfile {
 public:
  std::vector<TitleRecord> TitlePage(AppContext& app, const std::string& qq, int page) override {
    return ReadClassicTitlePage(app, qq, page);
  }
  std::unique_ptr<ArticleSource> Articles(AppContext& app, const std::string& qq, const ReportList& list,
                                          int idColumn) override {
    return std::make_unique<ClassicArticles>(app, qq, list, idColumn);
  }
  std::string CommentText(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                          int* failedPages) override {
    return ReadClassicCommentText(app, qq, blogId, commentCount, failedPages);
  }
  std::string QuotedNick(AppContext& app, const std::string& qq) override {
    return QuotedNickOfPortraitReply(DownloadBytes(app.http, PortraitUrl(app.hosts, qq)));
  }
};

}  // namespace

BlogProfile& ClassicBlogProfile() {
  static Classic profile;
  return profile;
}

BlogProfile& BlogProfileOf(const AppContext& app) {
  return app.session.empty() ? ClassicBlogProfile() : CurrentBlogProfile();
}

}  // namespace qz::blog
