/*
 * Turns a JSON answer into a Reply: it is written out, wrapped as JSON or JSONP by the request's
 * format and callbackFun, and converted to GBK when outCharset asks for it. The fixed error
 * answers take the same route through current_reply, while the deep and long comment answers are
 * put together as text and join at current_reply_text.
 */
#include "current_replies.h"

#include "current_pages.h"
#include "gbk.h"
#include "mood_pages.h"

namespace qzsim {
namespace {

std::string param(const SiteRequest &r, const char *key) {
  auto it = r.query.find(key);
  return it == r.query.end() ? std::string{} : it->second;
}

// The JSON text `text` wrapped the way the request asks.
Reply current_reply_text(std::string text, const SiteRequest &request) {
  // Any format other than "json", a missing one included, gives JSONP; without callbackFun the
  // name is "_Callback" alone.
  const bool jsonp = param(request, "format") != "json";
  std::string body = jsonp ? param(request, "callbackFun") + "_Callback(" + text + ");" : std::move(text);
  const std::string charset = param(request, "outCharset");
  const bool gbk = charset == "gbk" || charset == "gb2312" || charset == "GBK" || charset == "GB2312";
  const std::string type =
      std::string(jsonp ? "application/javascript" : "application/json") + (gbk ? "; charset=gbk" : "; charset=utf-8");
  if (gbk) {
    auto converted = utf8_to_gbk(body);
    // A text GBK cannot hold turns the whole answer into a 500.
    if (!converted) return error_reply(500);
    body = std::move(*converted);
  }
  return Reply{200, type, Body::text(std::move(body)), {}, {}};
}

// A comment list answer of one comment, its content the JSON text `content`.
Reply one_comment_reply(const SiteRequest &request, std::string_view content) {
  std::string text = R"({"code":0,"subcode":0,"message":"","default":0,"data":{"comments":[{"id":1,)"
                     R"("poster":{"id":10001,"name":"n"},"postTime":1262275200,"content":)";
  text += content;
  text += R"(,"replyNum":0,"replies":[]}]}})";
  return current_reply_text(std::move(text), request);
}

}  // namespace

Reply current_reply(const nlohmann::json &answer, const SiteRequest &request, bool mangled) {
  // Texts go out as they stand (no \u escapes), the way the service writes them.
  std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  // The dump ends with the object's closing brace, so pop_back removes exactly that brace.
  if (mangled) text.pop_back();
  return current_reply_text(std::move(text), request);
}

Reply signed_out_reply(const SiteRequest &request) { return current_reply(signed_out_answer(), request); }

Reply busy_reply(const SiteRequest &request) { return current_reply(busy_answer(), request); }

Reply crowded_reply(const SiteRequest &request) { return current_reply(crowded_answer(), request); }

Reply sign_in_redirect(const SiteRequest &request) {
  const std::string location = "http://" + request.host +
                               "/cgi-bin/xlogin?appid=549000912&daid=5&style=22&s_url=http%3A%2F%2F" + request.host +
                               "%2F";
  return Reply{302, "text/html; charset=utf-8", Body::text("<html><body>302 Found</body></html>\n"), location, {}};
}

Reply deep_comment_reply(const SiteRequest &request, std::uint64_t depth) {
  // A depth of 3 gives "[[[]]]"; the text is 2 × depth characters long.
  std::string content(depth, '[');
  content.append(depth, ']');
  return one_comment_reply(request, content);
}

Reply long_comment_reply(const SiteRequest &request, std::uint64_t mib) {
  // Two more characters for the quotes: 1 MiB gives 1048578 characters, quotes included.
  std::string content(mib * 1024 * 1024 + 2, 'c');
  content.front() = content.back() = '"';
  return one_comment_reply(request, content);
}

}  // namespace qzsim
