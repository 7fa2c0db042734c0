#include "current_replies.h"

#include "current_pages.h"
#include "gbk.h"

namespace qzsim {
namespace {

std::string param(const SiteRequest &r, const char *key) {
  auto it = r.query.find(key);
  return it == r.query.end() ? std::string{} : it->second;
}

}  // namespace

Reply current_reply(const nlohmann::json &answer, const SiteRequest &request, bool mangled) {
  // Texts go out as they stand (no \u escapes), the way the service writes them.
  std::string text = answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (mangled) text.pop_back();
  const bool jsonp = param(request, "format") != "json";
  std::string body = jsonp ? param(request, "callbackFun") + "_Callback(" + text + ");" : text;
  const std::string charset = param(request, "outCharset");
  const bool gbk = charset == "gbk" || charset == "gb2312" || charset == "GBK" || charset == "GB2312";
  const std::string type =
      std::string(jsonp ? "application/javascript" : "application/json") + (gbk ? "; charset=gbk" : "; charset=utf-8");
  if (gbk) {
    auto converted = utf8_to_gbk(body);
    if (!converted) return error_reply(500);
    body = std::move(*converted);
  }
  return Reply{200, type, Body::text(std::move(body)), {}, {}};
}

Reply signed_out_reply(const SiteRequest &request) { return current_reply(signed_out_answer(), request); }

Reply busy_reply(const SiteRequest &request) { return current_reply(busy_answer(), request); }

Reply sign_in_redirect(const SiteRequest &request) {
  const std::string location = "http://" + request.host +
                               "/cgi-bin/xlogin?appid=549000912&daid=5&style=22&s_url=http%3A%2F%2F" + request.host +
                               "%2F";
  return Reply{302, "text/html; charset=utf-8", Body::text("<html><body>302 Found</body></html>\n"), location, {}};
}

}  // namespace qzsim
