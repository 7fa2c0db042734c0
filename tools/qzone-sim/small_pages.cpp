#include "media_paths.h"
#include "pages.h"

namespace qzsim {

std::string with_host(std::string_view text, std::string_view host) {
  constexpr std::string_view key = "{host}";
  std::string out;
  std::size_t pos = 0;
  for (std::size_t hit; (hit = text.find(key, pos)) != std::string_view::npos; pos = hit + key.size()) {
    out.append(text, pos, hit - pos);
    out += host;
  }
  out.append(text, pos);
  return out;
}

// The client takes the nickname from 10 bytes after the second comma to 6 bytes before
// the end, so the fields between are fixed: -1,0,0,0, is exactly 9 bytes, and the
// portrait address must hold no comma. Mangled: the reply has a single field, so
// there is no second comma.
std::string portrait_reply(const Account *account, const PageContext &ctx) {
  if (!account) return "portraitCallBack({})";
  const std::string url = ctx.base() + portrait_path(account->qq);
  if (ctx.mangled) return "portraitCallBack({\"" + account->qq + "\":[\"" + url + "\"]})";
  return "portraitCallBack({\"" + account->qq + "\":[\"" + url + "\",35,-1,0,0,0,\"" + account->nickname + "\",0]})";
}

std::string player_page(const Account *account, std::string_view blog_id, std::size_t index, const PageContext &ctx) {
  if (!account) return {};
  for (const Post &p : account->posts) {
    if (p.id != blog_id || index >= p.videos.size()) continue;
    const std::string src = ctx.base() + video_file_path(account->qq, p.id, index, p.videos[index].ext);
    return "<!DOCTYPE html>\n<html><head><meta charset=\"gb2312\" /><title>" + p.title +
           "</title></head>\n<body style=\"margin:0\">\n<video src=\"" + src +
           "\" controls autoplay width=\"480\" height=\"400\"></video>\n</body></html>\n";
  }
  return {};
}

std::string home_page() {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
         "<title>软件主页</title></head><body><h1>软件主页</h1><p>最新版本请见 <a href=\"/updata.html\">"
         "版本页</a>。</p></body></html>\n";
}

std::string statistics_page() {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
         "<title>统计</title></head><body><script type=\"text/javascript\" src=\"/counter.js\"></script>"
         "</body></html>\n";
}

std::string chat_link_page() {
  return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />"
         "<title>QQ交谈</title></head><body><p>请在QQ中继续交谈。</p></body></html>\n";
}

std::string counter_script() {
  return "var qzsim_visits = (typeof qzsim_visits == 'number') ? qzsim_visits + 1 : 1;\n";
}

}  // namespace qzsim
