/*
 * Signs a test session in against the simulator and builds proxy-path targets for the blog,
 * comment, album, photo and article interfaces. It then fetches those targets with the session's
 * cookies and token, and strips a JSONP wrapper from the answers. sign_in must run first, because
 * get_signed_in reads the cookie header and g_tk that it fills in. Each *_current builder returns
 * a path that already has a query, so the "&g_tk=" that get_signed_in appends lands as one more
 * parameter.
 */
#include "current_test.h"

#include "sign_in.h"

#include <regex>
#include <stdexcept>

namespace qzsim::testing {

TestSession sign_in(const SimProcess &sim, const std::string &qq) {
  const HttpResult r = http_get(sim.base_url() + "/cgi-bin/sim_sign_in?uin=" + qq);
  // Only a 302 counts as a successful sign-in. Any other status, 200 included, throws with that
  // status in the message.
  if (r.status != 302) throw std::runtime_error("sign-in answered " + std::to_string(r.status));
  TestSession s;
  // Matches each set-cookie line at the start of the block or after a newline, in any letter case.
  // Group 1 is the name up to '=' or ';', and group 2 is the value up to ';', so attributes such
  // as Path are dropped. It is static, so it is compiled only once.
  static const std::regex line("(?:^|\\n)set-cookie: *([^=;\\r\\n]+)=([^;\\r\\n]*)", std::regex::icase);
  for (auto it = std::sregex_iterator(r.headers.begin(), r.headers.end(), line); it != std::sregex_iterator(); ++it) {
    const std::string name = (*it)[1], value = (*it)[2];
    // Cookies are joined with "; " in the order they were set. A name set twice appears twice, and
    // the later value is the one kept in p_skey or skey.
    if (!s.cookie_header.empty()) s.cookie_header += "; ";
    s.cookie_header += name + "=" + value;
    if (name == "p_skey") s.p_skey = value;
    if (name == "skey") s.skey = value;
  }
  // The token is computed only after every cookie is read, so the order of the set-cookie lines
  // does not matter.
  s.g_tk = std::to_string(request_token(s.p_skey));
  return s;
}

nlohmann::json unwrap(const std::string &body, const std::string &name) {
  const std::string open = name + "(";
  // For example, "_Callback({\"a\":1});" has a prefix of 10 bytes and is 19 bytes long, so
  // substr(10, 7) yields {"a":1}. A body without both the prefix and the ");" suffix is parsed
  // whole, and parse throws when it is not JSON.
  if (body.starts_with(open) && body.ends_with(");"))
    return nlohmann::json::parse(body.substr(open.size(), body.size() - open.size() - 2));
  return nlohmann::json::parse(body);
}

HttpResult get_signed_in(const SimProcess &sim, const TestSession &s, const std::string &target) {
  HttpOptions options;
  options.headers = {"Cookie: " + s.cookie_header};
  // The token is appended with '&', so `target` must already carry a query.
  return http_get(sim.base_url() + target + "&g_tk=" + s.g_tk, options);
}

std::string blog_list_current(const std::string &qq, int pos, int num) {
  // Arguments are pasted in without url_encode, so qq and the ids must already be safe inside a
  // URL.
  return "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_abs?hostUin=" + qq + "&uin=" + qq +
         "&blogType=0&cateName=&cateHex=&statYear=2026&reqInfo=7&pos=" + std::to_string(pos) +
         "&num=" + std::to_string(num) + "&sortType=0&source=0&rand=0.5&ref=qzone&verbose=1";
}

std::string comment_list_current(const std::string &qq, const std::string &blog_id, int start, int num) {
  // topicId joins the QQ number and the blog id with an underscore, for example "10001_1002".
  return "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_comment_list?uin=" + qq + "&num=" + std::to_string(num) +
         "&topicId=" + qq + "_" + blog_id + "&start=" + std::to_string(start) +
         "&r=0.5&iNotice=0&inCharset=utf-8&outCharset=utf-8&format=jsonp&ref=qzone";
}

std::string album_list_current(const std::string &qq, int start, int num) {
  return "/proxy/domain/photo.qzone.qq.com/fcgi-bin/fcg_list_album_v3?callback=shine0_Callback&t=1&hostUin=" + qq +
         "&uin=" + qq +
         "&appid=4&inCharset=utf-8&outCharset=utf-8&source=qzone&plat=qzone&format=jsonp&notice=0&filter=1"
         "&handset=4&pageNumModeSort=40&pageNumModeClass=15&needUserInfo=1&idcNum=4&pageStart=" +
         std::to_string(start) + "&pageNum=" + std::to_string(num) + "&mode=2&callbackFun=shine0&_=1";
}

std::string photo_list_current(const std::string &qq, const std::string &album_id, int start, int num) {
  return "/proxy/domain/photo.qzone.qq.com/fcgi-bin/cgi_list_photo?callback=shine0_Callback&t=1&mode=0&idcNum=4"
         "&hostUin=" +
         qq + "&topicId=" + album_id + "&noTopic=0&uin=" + qq + "&pageStart=" + std::to_string(start) +
         "&pageNum=" + std::to_string(num) +
         "&skipCmtCount=0&singleurl=1&batchId=&notice=0&appid=4&inCharset=utf-8&outCharset=utf-8&source=qzone"
         "&plat=qzone&outstyle=json&format=jsonp&json_esc=1&callbackFun=shine0&_=1";
}

std::string article_current(const std::string &qq, const std::string &blog_id) {
  // Unlike the other targets, this one asks for gb2312 both in and out.
  return "/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/blog_output_data?uin=" + qq + "&blogid=" + blog_id +
         "&styledm=qzonestyle.gtimg.cn&imgdm=qzs.qq.com&bdm=b.qzone.qq.com&mode=2&numperpage=15&timestamp=1"
         "&dprefix=&inCharset=gb2312&outCharset=gb2312&ref=qzone";
}

}  // namespace qzsim::testing
