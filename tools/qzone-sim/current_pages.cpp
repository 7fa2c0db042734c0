/*
 * Builds the current interface's JSON answers from an account's posts, comments, albums and
 * photos, and maps a request path to the endpoint it names. Each list answer takes a start and a
 * count, bounds the range with page_end and wraps its data in ok_answer's envelope; a missing
 * record gives error_answer's shape with a service code instead. The PageContext's listing
 * switches the blog and comment lists to endless (made-up records for any range) or stuck (the
 * first page every time, with ctx.serial). Account values kept as text become JSON numbers when
 * they are all digits, comment fields lose their surrounding quotes, and beijing_seconds turns
 * printed times into epoch seconds.
 */
#include "current_pages.h"

#include "media_paths.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace qzsim {
namespace {

using nlohmann::json;

// Linear search by id, so with a duplicated id the earlier post wins; a null account gives null,
// which comment_list_answer turns into its -4016 answer.
const Post *find_post(const Account *account, std::string_view blog_id) {
  if (!account) return nullptr;
  for (const Post &p : account->posts)
    if (p.id == blog_id) return &p;
  return nullptr;
}

// The same search over albums; a null result becomes the -4404 answer in photo_list_answer.
const Album *find_album(const Account *account, std::string_view album_id) {
  if (!account) return nullptr;
  for (const Album &a : account->albums)
    if (a.id == album_id) return &a;
  return nullptr;
}

// At most 18 digits keeps std::stoll from overflowing: 999999999999999999 is below the long long
// maximum of about 9.22e18. Empty text fails here and so stays text.
bool all_digits(std::string_view s) {
  return !s.empty() && s.size() < 19 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number where the text is one (ids and counts are numbers on the service), else the
// text itself, so an account's odd values still arrive.
json number_or_text(std::string_view text) {
  // For example "12345" becomes 12345 and "0042" becomes 42 (the leading zeros are lost), while
  // "12a" or "" stays a string.
  if (all_digits(text)) return std::stoll(std::string(text));
  return std::string(text);
}

// A comment value as the account file wrote it: texts in double quotes, numbers bare.
std::string field_text(const Comment &c, std::string_view key) {
  // Only the first field with this key counts, and a missing key gives an empty text. For example
  // "\"abc\"" gives abc and 42 gives 42; a lone '"' is one character long and comes back as it
  // stands.
  for (const auto &[k, v] : c.fields) {
    if (k != key) continue;
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
  }
  return {};
}

// Tests presence only, so a field whose value is empty still counts.
bool has_field(const Comment &c, std::string_view key) {
  return std::any_of(c.fields.begin(), c.fields.end(), [&](const auto &f) { return f.first == key; });
}

// The success envelope every list answer shares, with code 0.
json ok_answer(json data) {
  return json{{"code", 0}, {"subcode", 0}, {"message", ""}, {"default", 0}, {"data", std::move(data)}};
}

// The code is repeated as the subcode; the other fields are fixed.
json error_answer(int code, const char *message) {
  return json{{"code", code}, {"subcode", code}, {"message", message},
              {"notice", 0},  {"time", 0},       {"tips", "0000-366"}};
}

// The end of a half-open page range: size 12, start 10, num 15 gives 12. A start at or past the
// size returns start itself, so the callers' loops run zero times and photo_list_answer's
// totalInPage comes out 0.
std::size_t page_end(std::size_t size, std::size_t start, std::size_t num) {
  return start >= size ? start : std::min(size, start + num);
}

}  // namespace

CurrentEndpoint current_endpoint(std::string_view path) {
  constexpr std::string_view proxy = "/proxy/domain/";
  bool proxied = false;
  // Strips "/proxy/domain/HOST" but keeps the slash after it, so
  // "/proxy/domain/h/cgi-bin/new/get_msgb" becomes "/cgi-bin/new/get_msgb". An empty host or
  // nothing after the host gives None.
  if (path.starts_with(proxy)) {
    const auto slash = path.find('/', proxy.size());
    if (slash == std::string_view::npos || slash == proxy.size()) return CurrentEndpoint::None;
    path = path.substr(slash);
    proxied = true;
  }
  if (path == "/cgi-bin/blognew/get_abs") return CurrentEndpoint::BlogList;
  if (path == "/cgi-bin/blognew/get_comment_list") return CurrentEndpoint::CommentList;
  if (path == "/fcgi-bin/fcg_list_album_v3") return CurrentEndpoint::AlbumList;
  if (path == "/fcgi-bin/cgi_list_photo") return CurrentEndpoint::PhotoList;
  // These six paths match only after the proxy prefix was stripped; without it they fall through
  // to None.
  if (proxied && path == "/cgi-bin/blognew/blog_output_data") return CurrentEndpoint::Article;
  if (proxied && path == "/fcg-bin/cgi_get_portrait.fcg") return CurrentEndpoint::Portrait;
  if (proxied && path == "/cgi-bin/emotion_cgi_msglist_v6") return CurrentEndpoint::MoodList;
  if (proxied && path == "/cgi-bin/emotion_cgi_msgdetail_v6") return CurrentEndpoint::MoodDetail;
  if (proxied && path == "/cgi-bin/emotion_cgi_get_pics_v6") return CurrentEndpoint::MoodPictures;
  if (proxied && path == "/cgi-bin/new/get_msgb") return CurrentEndpoint::Board;
  return CurrentEndpoint::None;
}

long long beijing_seconds(std::string_view text) {
  int y = 0;
  unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
  // Reads exactly len characters at `at` as a number; a sign, a short field or any trailing
  // non-digit fails the match on `end`.
  auto number = [&](std::size_t at, std::size_t len, auto &out) {
    if (at + len > text.size()) return false;
    const char *first = text.data() + at;
    const auto [end, ec] = std::from_chars(first, first + len, out);
    return ec == std::errc{} && end == first + len;
  };
  // Checks the fixed layout "YYYY-MM-DD HH:MM" by the positions of its separators before reading
  // any field.
  const bool shape = text.size() >= 16 && text[4] == '-' && text[7] == '-' && text[10] == ' ' && text[13] == ':';
  if (!shape || !number(0, 4, y) || !number(5, 2, mo) || !number(8, 2, d) || !number(11, 2, h) || !number(14, 2, mi))
    return 0;
  // Seconds are read only for the 19-character form; the next check rejects every other length,
  // such as 17 or 20.
  if (text.size() == 19 && text[16] == ':' && !number(17, 2, s)) return 0;
  if (text.size() != 16 && text.size() != 19) return 0;
  using namespace std::chrono;
  const year_month_day date{year{y}, month{mo}, day{d}};
  // year_month_day::ok rejects dates such as February 30; the time fields are checked by hand.
  if (!date.ok() || h > 23 || mi > 59 || s > 59) return 0;
  const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{s};
  // Beijing time is UTC+8, so eight hours come off: "2010-01-01 08:00" gives 1262304000, and
  // "2010-01-01 00:00" gives 1262275200.
  return duration_cast<seconds>((local - hours{8}).time_since_epoch()).count();
}

json blog_list_answer(const Account *account, std::size_t pos, std::size_t num, const PageContext &ctx) {
  json list = json::array();
  json data = json::object();
  std::size_t total = 0;
  // Endless gives ids 900000000+i for i from pos to pos+num−1 and a total of 2147483647, the
  // largest 32-bit signed value, so the list never seems to end. Without an account the list is
  // empty and the total 0.
  if (account && ctx.listing == PageContext::Listing::Endless) {
    total = 2147483647;
    for (std::size_t i = pos; i < pos + num; ++i)
      list.push_back({{"blogId", 900000000 + i},
                      {"title", "无尽" + std::to_string(i)},
                      {"pubTime", "2010-01-01 00:00"},
                      {"commentNum", 0},
                      {"cate", "无尽"},
                      {"effect", 0}});
  } else if (account) {
    // Stuck sets pos back to 0, so every call returns the same first posts, tagged with
    // ctx.serial.
    if (ctx.listing == PageContext::Listing::Stuck) {
      pos = 0;
      data["serial"] = ctx.serial;
    }
    total = account->posts.size();
    for (std::size_t i = pos; i < page_end(total, pos, num); ++i) {
      const Post &p = account->posts[i];
      // commentNum is the account's stored replynum when it has one, otherwise the number of
      // comments the post holds.
      list.push_back({{"blogId", number_or_text(p.id)},
                      {"title", p.title},
                      {"pubTime", p.date},
                      {"commentNum", number_or_text(p.replynum.value_or(std::to_string(p.comments.size())))},
                      {"cate", p.category},
                      {"effect", 0}});
    }
  }
  // totalNum counts all of the account's posts, not the ones on this page.
  data["totalNum"] = total;
  data["list"] = std::move(list);
  return ok_answer(std::move(data));
}

json comment_list_answer(const Account *account, std::string_view blog_id, std::size_t start, std::size_t num,
                         const PageContext &ctx) {
  const Post *p = find_post(account, blog_id);
  // A null account and an unknown blog id both give the same -4016 answer.
  if (!p) return error_answer(-4016, "日志不存在");
  json comments = json::array();
  json data = json::object();
  // Endless comments are numbered start+1 onwards, and the answer returns here without a serial.
  if (ctx.listing == PageContext::Listing::Endless) {
    for (std::size_t i = start; i < start + num; ++i)
      comments.push_back({{"id", i + 1},
                          {"poster", {{"id", 10001}, {"name", "n"}}},
                          {"postTime", 1262275200},
                          {"content", "c"},
                          {"replyNum", 0},
                          {"replies", json::array()}});
    return ok_answer({{"comments", std::move(comments)}});
  }
  if (ctx.listing == PageContext::Listing::Stuck) {
    start = 0;
    data["serial"] = ctx.serial;
  }
  for (std::size_t i = start; i < page_end(p->comments.size(), start, num); ++i) {
    const Comment &c = p->comments[i];
    json replies = json::array();
    // A comment carries at most one reply, built from its own reply fields, and only when it has a
    // replytime field.
    if (has_field(c, "replytime"))
      replies.push_back({{"poster",
                          {{"id", number_or_text(field_text(c, "replyuin"))},
                           {"name", with_host(field_text(c, "replynick"), ctx.host)}}},
                         {"postTime", beijing_seconds(field_text(c, "replytime"))},
                         {"content", with_host(field_text(c, "replycontent"), ctx.host)}});
    // replyNum is therefore 0 or 1, counted from the replies just built rather than read from the
    // account.
    const std::size_t reply_count = replies.size();
    comments.push_back(
        {{"id", number_or_text(field_text(c, "replyid"))},
         {"poster",
          {{"id", number_or_text(field_text(c, "uin"))}, {"name", with_host(field_text(c, "nick"), ctx.host)}}},
         {"postTime", beijing_seconds(field_text(c, "time"))},
         {"content", with_host(field_text(c, "content"), ctx.host)},
         {"replyNum", reply_count},
         {"replies", std::move(replies)}});
  }
  data["comments"] = std::move(comments);
  return ok_answer(std::move(data));
}

json album_list_answer(const Account *account, std::size_t start, std::size_t num, bool mode2, const PageContext &ctx) {
  // Without an account the answer is -4009 rather than an empty list.
  if (!account) return error_answer(-4009, "无权访问");
  json albums = json::array();
  for (std::size_t i = start; i < page_end(account->albums.size(), start, num); ++i) {
    const Album &a = account->albums[i];
    // An album without a stored cover gets this server's own cover path from the account's qq and
    // the album id; a stored cover goes through with_host with the request's host.
    const std::string cover =
        a.cover.empty() ? ctx.base() + album_cover_path(account->qq, a.id) : with_host(a.cover, ctx.host);
    albums.push_back({{"id", a.id},
                      {"name", a.name},
                      {"total", number_or_text(a.total.value_or(std::to_string(a.photos.size())))},
                      {"pre", cover},
                      {"classid", 100},
                      {"priv", 1},
                      {"allowAccess", 1}});
  }
  // albumsInUser counts every album, not only this page's; mode2 picks the key the list goes
  // under.
  return ok_answer(
      {{"albumsInUser", account->albums.size()}, {mode2 ? "albumList" : "albumListModeSort", std::move(albums)}});
}

// Every photo has a display-size address ("url") and its original ("raw", and for every
// second photo also "origin_url" with origin_upload 1), as the service gives them for
// photos uploaded at full size; only the original has the bytes the classic list hands out.
// "rawshoottime" is the shooting time the photo's data gave, 0 when it gave none.
json photo_list_answer(const Account *account, std::string_view album_id, std::size_t start, std::size_t num,
                       const PageContext &ctx) {
  const Album *album = find_album(account, album_id);
  if (!album) return error_answer(-4404, "相册不存在");
  json photos = json::array();
  const std::size_t end = page_end(album->photos.size(), start, num);
  for (std::size_t i = start; i < end; ++i) {
    const Photo &p = album->photos[i];
    // A photo without a stored address is served by this server at paths built from its index i,
    // with a separate preview path for display; a stored address serves as both.
    const bool own = p.url.empty();
    const std::string original =
        own ? ctx.base() + album_photo_path(account->qq, album->id, i) : with_host(p.url, ctx.host);
    const std::string display = own ? ctx.base() + album_photo_preview_path(account->qq, album->id, i) : original;
    // Even indices (0, 2, 4 …) get origin_url and origin_upload 1; odd ones get an empty
    // origin_url and 0.
    const bool origin = i % 2 == 0;
    // For album "a1", photo 3 gives "a1_3", used for lloc, sloc and picKey alike.
    const std::string key = album->id + "_" + std::to_string(i);
    photos.push_back({{"name", p.name},
                      {"url", display},
                      {"raw", original},
                      {"raw_upload", 1},
                      {"origin_url", origin ? original : std::string{}},
                      {"origin_upload", origin ? 1 : 0},
                      {"uploadtime", p.uploadtime},
                      {"rawshoottime", p.shoottime.empty() ? json(0) : json(p.shoottime)},
                      {"lloc", key},
                      {"sloc", key},
                      {"picKey", key},
                      {"is_video", false}});
  }
  // end − min(start, end) is 0 when start is past the last photo, since page_end then returns
  // start itself.
  return ok_answer({{"topic", {{"id", album->id}, {"name", album->name}}},
                    {"totalInAlbum", album->photos.size()},
                    {"totalInPage", end - std::min(start, end)},
                    {"photoList", std::move(photos)}});
}

// Fixed code -3000, the same answer whatever the request.
json signed_out_answer() { return error_answer(-3000, "请先登录"); }

// Fixed code -5008; signed_out_answer and this share error_answer's shape.
json busy_answer() { return error_answer(-5008, "服务器繁忙，请稍候再试。"); }

}  // namespace qzsim
