/*
 * Routes each request to the builder for its path and wraps the result in a Reply. Site::answer
 * numbers the request with a shared atomic counter and builds a PageContext from the host, the
 * mangled flag and the listing. It then tries, in order: the current interface endpoints (which
 * need sign-in through signed_in_qq), the fixed legacy paths, the player page and the media
 * catalog, with 404 as the fallback. Text pages are built in UTF-8 and converted to GBK by `page`.
 * The version text is the only mutable state and is guarded by the mutex.
 */
#include "site.h"

#include "gbk.h"
#include "pages.h"
#include "sign_in.h"
#include "current_pages.h"
#include "current_replies.h"
#include "mood_pages.h"

#include <algorithm>
#include <atomic>
#include <charconv>

namespace qzsim {
namespace {

constexpr const char *kHtml = "text/html; charset=gb2312";
constexpr const char *kXml = "text/xml; charset=gb2312";
constexpr const char *kScript = "application/x-javascript; charset=gb2312";

// query is a multimap, so for a repeated key find returns one of its values. A missing key gives
// empty text.
std::string param(const SiteRequest &r, const char *key) {
  auto it = r.query.find(key);
  return it == r.query.end() ? std::string{} : it->second;
}

std::size_t number_param(const SiteRequest &r, const char *key, std::size_t fallback) {
  const std::string text = param(r, key);
  std::size_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Only text made wholly of digits counts: "12" is read, while "12x", " 12", "-1", empty text and
  // values that overflow all give `fallback`.
  return ec == std::errc{} && end == text.data() + text.size() ? value : fallback;
}

Reply page(const std::string &utf8, const char *content_type) {
  auto gbk = utf8_to_gbk(utf8);
  // One character without a GBK form fails the whole conversion, and the answer becomes a 500
  // instead of a partial page.
  if (!gbk) return error_reply(500);
  return Reply{200, content_type, Body::text(std::move(*gbk)), {}, {}};
}

// "/player/Q/B/N.html" → Q, B, N.
bool parse_player_path(std::string_view path, std::string &qq, std::string &blog_id, std::size_t &index) {
  constexpr std::string_view prefix = "/player/", suffix = ".html";
  if (!path.starts_with(prefix) || !path.ends_with(suffix)) return false;
  std::string_view rest = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
  const auto s1 = rest.find('/'), s2 = rest.rfind('/');
  // There must be two distinct slashes: "/player/10001/5/0.html" gives rest "10001/5/0", with s1=5
  // and s2=7. With one slash s1 equals s2 and the path is refused. Any slashes between the first
  // and last stay inside the blog id.
  if (s1 == std::string_view::npos || s1 == s2) return false;
  qq = rest.substr(0, s1);
  blog_id = rest.substr(s1 + 1, s2 - s1 - 1);
  const std::string_view n = rest.substr(s2 + 1);
  // N must be plain digits that fill the rest of the path. An empty or signed N refuses the path.
  const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), index);
  return ec == std::errc{} && end == n.data() + n.size();
}

// The page size a request asks for under `key`: `fallback` when missing or zero, at
// most `largest`.
std::size_t page_size(const SiteRequest &r, const char *key, std::size_t fallback, std::size_t largest) {
  const std::size_t n = number_param(r, key, 0);
  // For example, num=0 or num=abc gives `fallback`, and a huge num is cut to `largest`.
  return n == 0 ? fallback : std::min(n, largest);
}

// The current interface answers only a signed-in visitor: a uin cookie and a key whose
// hash is the request's g_tk. Everyone else gets the signed-out answer.
Reply current_answer(const AccountStore &store, CurrentEndpoint endpoint, const SiteRequest &r,
                     const PageContext &ctx) {
  const std::string visitor = signed_in_qq(r.cookies, param(r, "g_tk"));
  // The sign-in check comes before the endpoint switch, so a signed-out request gets the same
  // answer whatever it asks for.
  if (visitor.empty()) return signed_out_reply(r);
  switch (endpoint) {
    case CurrentEndpoint::MoodList: {
      const std::string host = param(r, "uin");
      return current_reply(mood_list_answer(store.find(host), number_param(r, "pos", 0),
                                            page_size(r, "num", kMoodPageDefault, kMoodPageMax),
                                            number_param(r, "replynum", kMoodReplyDefault), visitor == host, ctx),
                           r, ctx.mangled);
    }
    case CurrentEndpoint::MoodDetail: {
      const std::string host = param(r, "uin");
      return current_reply(
          mood_detail_answer(store.find(host), param(r, "tid"), number_param(r, "pos", 0),
                             page_size(r, "num", kMoodDetailCommentDefault, kCommentPageMax), visitor == host, ctx),
          r, ctx.mangled);
    }
    case CurrentEndpoint::MoodPictures: {
      const std::string host = param(r, "uin");
      return current_reply(mood_pictures_answer(store.find(host), param(r, "tid"), visitor == host, ctx), r,
                           ctx.mangled);
    }
    case CurrentEndpoint::Board:
      return current_reply(board_answer(store.find(param(r, "hostUin")), number_param(r, "start", 0),
                                        page_size(r, "num", kBoardPageDefault, kBoardPageMax), ctx),
                           r, ctx.mangled);
    case CurrentEndpoint::BlogList:
      return current_reply(blog_list_answer(store.find(param(r, "hostUin")), number_param(r, "pos", 0),
                                            page_size(r, "num", kBlogPageDefault, kBlogPageMax), ctx),
                           r, ctx.mangled);
    case CurrentEndpoint::CommentList: {
      // topicId is HOSTUIN_BLOGID.
      const std::string topic = param(r, "topicId");
      // The cut is at the first '_': "10001_5" gives host "10001" and blog "5". Without '_' the
      // whole text is the host and the blog is empty.
      const auto cut = topic.find('_');
      const std::string host = cut == std::string::npos ? topic : topic.substr(0, cut);
      const std::string blog = cut == std::string::npos ? std::string{} : topic.substr(cut + 1);
      return current_reply(comment_list_answer(store.find(host), blog, number_param(r, "start", 0),
                                               page_size(r, "num", kCommentPageDefault, kCommentPageMax), ctx),
                           r, ctx.mangled);
    }
    case CurrentEndpoint::AlbumList:
      return current_reply(
          album_list_answer(store.find(param(r, "hostUin")), number_param(r, "pageStart", 0),
                            page_size(r, "pageNum", kAlbumPageDefault, kAlbumPageMax), param(r, "mode") == "2", ctx),
          r, ctx.mangled);
    case CurrentEndpoint::PhotoList:
      return current_reply(
          photo_list_answer(store.find(param(r, "hostUin")), param(r, "topicId"), number_param(r, "pageStart", 0),
                            page_size(r, "pageNum", kPhotoPageDefault, kPhotoPageMax), ctx),
          r, ctx.mangled);
    case CurrentEndpoint::Article:
      // Article and Portrait answer with plain GBK pages, not through current_reply.
      return page(article_page(store.find(param(r, "uin")), param(r, "blogid"), ctx), kHtml);
    case CurrentEndpoint::Portrait:
      return page(portrait_reply(store.find(param(r, "uins")), ctx), kScript);
    // answer only calls here with an endpoint other than None, and this break falls through to
    // 404.
    case CurrentEndpoint::None:
      break;
  }
  return error_reply(404);
}

}  // namespace

Reply error_reply(int status) {
  // The status is echoed in the title and heading, e.g. 404 gives "404 error". The text is ASCII,
  // so it is not passed through the GBK conversion.
  const std::string text = std::to_string(status);
  return Reply{
      status,
      kHtml,
      Body::text("<html><head><title>" + text + "</title></head><body><h1>" + text + " error</h1></body></html>\n"),
      {},
      {}};
}

Site::Site(AccountStore store, std::string version_gbk)
    : store_(std::move(store)), media_(store_), version_(std::move(version_gbk)) {}

void Site::set_version(std::string gbk) {
  // The lock keeps a change from the control endpoint from racing a read in version().
  std::lock_guard lock(mutex_);
  version_ = std::move(gbk);
}

std::string Site::version() const {
  std::lock_guard lock(mutex_);
  // Returns a copy made under the lock, so the caller's value stays fixed after a later
  // set_version.
  return version_;
}

Reply Site::answer(const SiteRequest &r, bool mangled, PageContext::Listing listing) const {
  // One counter is shared by every Site object and thread. The pre-increment gives each answer a
  // distinct number starting at 1.
  static std::atomic<std::uint64_t> answers{0};
  const PageContext ctx{r.host, mangled, listing, ++answers};
  const std::string &path = r.path;
  if (const CurrentEndpoint endpoint = current_endpoint(path); endpoint != CurrentEndpoint::None)
    return current_answer(store_, endpoint, r, ctx);
  if (path == "/cgi-bin/blognew/blog_output_titlelist")
    return page(
        title_list_page(store_.find(param(r, "uin")), number_param(r, "from", 0), number_param(r, "num", 15), ctx),
        kHtml);
  if (path == "/cgi-bin/blognew/blog_output_data")
    return page(article_page(store_.find(param(r, "uin")), param(r, "blogid"), ctx), kHtml);
  if (path == "/cgi-bin/blognew/blog_get_data")
    return page(comment_page(store_.find(param(r, "uin")), param(r, "blogid"), number_param(r, "from", 0), ctx),
                kScript);
  if (path == "/fcgi-bin/fcg_list_album") return page(album_list_page(store_.find(param(r, "uin")), ctx), kXml);
  if (path == "/fcgi-bin/fcg_list_photo")
    return page(photo_list_page(store_.find(param(r, "uin")), param(r, "albumid"), ctx), kXml);
  if (path == "/fcg-bin/cgi_get_portrait.fcg") return page(portrait_reply(store_.find(param(r, "uins")), ctx), kScript);
  if (path == "/cgi-bin/xlogin") return sign_in_page();
  if (path == "/cgi-bin/sim_sign_in") return sign_in_answer(param(r, "uin"));
  // The stored version text is already GBK, so it is sent as it is instead of going through
  // `page`.
  if (path == "/updata.html") return Reply{200, kHtml, Body::text(version()), {}, {}};
  if (path == "/") return page(home_page(), kHtml);
  if (path == "/tongji.html") return page(statistics_page(), kHtml);
  if (path == "/msgrd") return page(chat_link_page(), kHtml);
  if (path == "/counter.js") return page(counter_script(), kScript);

  std::string qq, blog_id;
  std::size_t index = 0;
  // Player paths are tried before the media catalog. A well-formed player path with no matching
  // account, post or video gives 404.
  if (parse_player_path(path, qq, blog_id, index)) {
    const std::string player = player_page(store_.find(qq), blog_id, index, ctx);
    return player.empty() ? error_reply(404) : page(player, kHtml);
  }
  // Anything the catalog knows is served with its own content type.
  if (auto media = media_.find(path))
    return Reply{200, media->content_type, Body::generated(path, media->bytes), {}, {}};
  return error_reply(404);
}

}  // namespace qzsim
