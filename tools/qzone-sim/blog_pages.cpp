#include "media_paths.h"
#include "pages.h"

#include <algorithm>

namespace qzsim {
namespace {

const Post *find_post(const Account *account, std::string_view blog_id) {
  if (!account) return nullptr;
  for (const Post &p : account->posts)
    if (p.id == blog_id) return &p;
  return nullptr;
}

// The title list carries its records inside a script string: quotes arrive as \" and
// every line ends with a backslash that continues the string. A record runs from the
// "false;" of its first link to the "右边功能选项" comment; the category's title
// attribute comes before the span's, and the date stops at the \" closing that span.
std::string title_record(const Post &p, bool drop_id_marker) {
  const std::string id_call = (drop_id_marker ? "openBlog(" : "selectBlog(") + p.id + ");return false;";
  return "<li class=\\\"item\\\"><a class=\\\"sel\\\" href=\\\"#\\\" onclick=\\\"selectBlog(" + p.id +
         ");return false;\\\"></a><div class=\\\"cate\\\"><a href=\\\"#\\\" title=\\\"" + p.category + "\\\">" +
         p.category + "</a></div><span title=\\\"" + p.title + " -- 发表于" + p.date + "\\\">" + p.title +
         "</span><a href=\\\"#\\\" onclick=\\\"" + id_call +
         "\\\">阅读全文</a>\\\n"
         "<!-- 右边功能选项 -->\\\n"
         "<span class=\\\"op\\\">评论</span></li>\\\n";
}

// Mangled: every second picture lacks its style attribute, so the client's
// picture match runs on to the next " style=" of the page.
std::string picture_tag(const Account &a, const Post &p, std::size_t i, const PageContext &ctx) {
  const Picture &pic = p.pictures[i];
  const std::string url =
      pic.url.empty() ? ctx.base() + blog_picture_path(a.qq, p.id, i) : with_host(pic.url, ctx.host);
  if (ctx.mangled && i % 2 == 1) return "<img src=\"" + url + "\" />";
  return "<img src=\"" + url + "\" style=\"max-width:600px\" />";
}

// The client reads the player address as the text after src=" up to the next quote
// that a blank follows, and the player's extent runs to the next </p>. Mangled: every
// second player has its src attribute last, closed by the tag's ">" instead.
std::string player_tag(const Account &a, const Post &p, std::size_t i, const PageContext &ctx) {
  const Video &v = p.videos[i];
  const std::string url =
      v.player_url.empty() ? ctx.base() + player_page_path(a.qq, p.id, i) : with_host(v.player_url, ctx.host);
  if (ctx.mangled && i % 2 == 1)
    return "<embed enablecontextmenu=\"False\" width=\"480\" height=\"400\" src=\"" + url + "\"></embed>";
  return "<embed enablecontextmenu=\"False\" src=\"" + url + "\" width=\"480\" height=\"400\"></embed>";
}

// Expands {pic:N} and {video:N}; a placeholder naming a missing item stays as written.
// A body without any placeholder gets every picture and player appended, each in a
// paragraph of its own so that the "><img " and "</p>" the client looks for are there.
std::string article_body(const Account &a, const Post &p, const PageContext &ctx) {
  const std::string body = with_host(p.body, ctx.host);
  std::string out;
  bool placeholder = false;
  std::size_t pos = 0;
  for (std::size_t open; (open = body.find('{', pos)) != std::string::npos;) {
    out.append(body, pos, open - pos);
    pos = open + 1;
    const std::size_t close = body.find('}', open);
    const std::size_t colon = body.find(':', open);
    if (close == std::string::npos || colon == std::string::npos || colon > close) {
      out += '{';
      continue;
    }
    const std::string kind = body.substr(open + 1, colon - open - 1);
    const std::string digits = body.substr(colon + 1, close - colon - 1);
    const bool numeric = !digits.empty() && digits.size() < 6 &&
                         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const std::size_t index = numeric ? std::stoul(digits) : 0;
    if (numeric && kind == "pic" && index < p.pictures.size()) {
      out += picture_tag(a, p, index, ctx);
    } else if (numeric && kind == "video" && index < p.videos.size()) {
      out += player_tag(a, p, index, ctx);
    } else {
      out += '{';
      continue;
    }
    placeholder = true;
    pos = close + 1;
  }
  out.append(body, pos);
  if (!placeholder) {
    for (std::size_t i = 0; i < p.pictures.size(); ++i) out += "\n<p>" + picture_tag(a, p, i, ctx) + "</p>";
    for (std::size_t i = 0; i < p.videos.size(); ++i) out += "\n<p>" + player_tag(a, p, i, ctx) + "</p>";
  }
  return out;
}

}  // namespace

std::string title_list_page(const Account *account, std::size_t from, std::size_t num, const PageContext &ctx) {
  std::string records;
  if (account && ctx.listing == PageContext::Listing::Endless) {
    for (std::size_t i = from; i < from + num; ++i) {
      Post p;
      p.id = std::to_string(900000000 + i);
      p.title = "无尽" + std::to_string(i);
      p.category = "无尽";
      p.date = "2010-01-01 00:00";
      records += title_record(p, false);
    }
  } else if (account) {
    if (ctx.listing == PageContext::Listing::Stuck) {
      from = 0;
      records += "<!-- " + std::to_string(ctx.serial) + " -->";
    }
    const std::size_t end = std::min(account->posts.size(), from + num);
    for (std::size_t i = from; i < end; ++i)
      records += title_record(account->posts[i], ctx.mangled && (i - from) % 2 == 1);
  }
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
         "<title>日志列表</title></head>\n<body>\n<div id=\"list\"></div>\n"
         "<script type=\"text/javascript\">\nvar html = \"<ul class=\\\"bloglist\\\">\\\n" +
         records + "</ul>\";\ndocument.getElementById(\"list\").innerHTML = html;\n</script>\n</body></html>\n";
}

// The comment count is read between "replynum" and "category" by dropping 2 bytes in
// front and 3 behind, so it is written "replynum":N, a line break, then "category".
// The data script comes first so that no title or body text can hold either word
// before them.
std::string article_page(const Account *account, std::string_view blog_id, const PageContext &ctx) {
  const Post *p = find_post(account, blog_id);
  if (!p)
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
           "<title>日志不存在</title></head><body><p>对不起，该日志不存在或已被删除。</p></body></html>\n";
  if (p->raw_article) return with_host(*p->raw_article, ctx.host);
  const std::string replynum = ctx.listing == PageContext::Listing::Endless
                                   ? std::string("2147483647")
                                   : p->replynum.value_or(std::to_string(p->comments.size()));
  const std::string start = "<!-- 日志内容 开始 -->", end = "<!-- 日志内容 结束 -->";
  const std::string body = article_body(*account, *p, ctx);
  return "<html><head>\n<script type=\"text/javascript\">\nvar g_oBlogData = {\"data\":{\"blogid\":" + p->id +
         ",\"pubtime\":\"" + p->date + "\",\"replynum\":" + replynum + ",\n\"" + (ctx.mangled ? "cate" : "category") +
         "\":\"" + p->category + "\",\"title\":\"" + p->title +
         "\"}};\n</script>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\n<title>" +
         p->title + "</title></head>\n<body>\n<div id=\"blogDetailDiv\">\n" +
         (ctx.mangled ? end + "\n" + body + "\n" + start : start + "\n" + body + "\n" + end) +
         "\n</div>\n</body></html>\n";
}

// The client takes the text after "replylist" up to the first "}}" and drops its first
// 3 bytes (":["), so the comment objects are flat and the list closes with "]}}".
std::string comment_page(const Account *account, std::string_view blog_id, std::size_t from, const PageContext &ctx) {
  const Post *p = find_post(account, blog_id);
  if (!p) return "{\"code\":-4016,\"subcode\":0,\"message\":\"日志不存在\"}";
  std::string list;
  if (ctx.listing == PageContext::Listing::Endless) {
    for (std::size_t i = from; i < from + kCommentsPerPage; ++i)
      list += (i > from ? ",{\"replyid\":" : "{\"replyid\":") + std::to_string(i + 1) +
              ",\"uin\":10001,\"nick\":\"n\",\"time\":\"2010-01-01\",\"content\":\"c\"}";
    return "{\"data\":{\"replylist\":[" + list + "]}}";
  }
  if (ctx.listing == PageContext::Listing::Stuck) {
    from = 0;
    list += "{\"replyid\":1,\"content\":\"" + std::to_string(ctx.serial) + "\"},";
  }
  const std::size_t end = std::min(p->comments.size(), from + kCommentsPerPage);
  for (std::size_t i = from; i < end; ++i) {
    if (i > from) list += ",";
    list += "{";
    bool first = true;
    for (const auto &[key, value] : p->comments[i].fields) {
      list += (first ? "\"" : ",\"") + key + "\":" + with_host(value, ctx.host);
      first = false;
    }
    list += "}";
  }
  return "{\"data\":{\"replylist\":[" + list + (ctx.mangled ? "]" : "]}}");
}

}  // namespace qzsim
