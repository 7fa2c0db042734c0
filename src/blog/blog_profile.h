#pragma once
// What the blog actions ask the service and how its answers become rows: the
// title records, the articles, the comments and the account's nickname. Two
// profiles answer it: the classic one (the public interface, no sign-in) and
// the current one (the signed-in interface, for a visit with a session).
// Everything made from the rows afterwards — post pages, pictures, the list
// page, the text export, the e-book, the video scan — is one code path.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "blog/blog_requests.h"
#include "shell/app_context.h"

namespace qz::blog {

// One article as the post pass and the video scan read it.
struct Article {
  // The text the pictures and players are searched in.
  std::string page;
  // The body as the post page shows it.
  std::string body;
  int commentCount = 0;
  // The answer came whole.
  bool whole = false;
};

// The articles of a list of posts, requested ahead of their turn where the
// profile allows it; taken in row order, each once.
class ArticleSource {
 public:
  virtual ~ArticleSource() = default;
  virtual Article Take(size_t row) = 0;
};

class BlogProfile {
 public:
  virtual ~BlogProfile() = default;

  // The records of title page `page` (1-based, kPostsPerPage posts a page).
  // Leaves g_pageText and g_matches as its reading needs them.
  virtual std::vector<TitleRecord> TitlePage(AppContext& app, const std::string& qq, int page) = 0;

  // The articles of the posts listed in `list`, the blog id in `idColumn`.
  virtual std::unique_ptr<ArticleSource> Articles(AppContext& app, const std::string& qq, const ReportList& list,
                                                  int idColumn) = 0;

  // The comments of one post in the raw block CommentsToHtml turns into
  // HTML. Writes g_pageText. Adds the comment pages that did not come whole
  // to `failedPages` when given.
  virtual std::string CommentText(AppContext& app, std::string_view qq, std::string_view blogId, int commentCount,
                                  int* failedPages) = 0;

  // The nickname with its opening quote, as the e-book names itself by it.
  virtual std::string QuotedNick(AppContext& app, const std::string& qq) = 0;
};

// Classic without a session, current with one.
BlogProfile& BlogProfileOf(const AppContext& app);

BlogProfile& ClassicBlogProfile();
BlogProfile& CurrentBlogProfile();

}  // namespace qz::blog
