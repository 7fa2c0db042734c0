/*
 * Builds the request paths for the post list, a post's detail, its picture list and the board,
 * each behind the /proxy/domain prefix with g_tk as the decimal token. qq, tid and self are
 * appended as given, with no escaping, so they must already be fit for a query.
 */
#include "mood/mood_requests.h"

namespace qz::mood {

std::string MoodListPath(std::string_view qq, long long pos, int num, uint32_t token) {
  std::string path = "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_msglist_v6?uin=";
  path += qq;
  // replynum=100 asks for up to 100 comments with each post of the list.
  path += "&ftype=0&sort=0&pos=" + std::to_string(pos) + "&num=" + std::to_string(num) +
          "&replynum=100&g_tk=" + std::to_string(token) +
          "&code_version=1&format=json&need_private_comment=1&inCharset=utf-8&outCharset=utf-8";
  return path;
}

std::string MoodDetailPath(std::string_view qq, std::string_view tid, long long pos, int num, uint32_t token) {
  std::string path = "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_msgdetail_v6?uin=";
  path += qq;
  path += "&tid=";
  path += tid;
  // not_trunc_con=1 asks for the text uncut. pos and num page the comments, not the posts.
  path += "&t1_source=1&not_trunc_con=1&ftype=0&sort=0&pos=" + std::to_string(pos) + "&num=" + std::to_string(num) +
          "&g_tk=" + std::to_string(token) + "&code_version=1&format=json&need_private_comment=1";
  return path;
}

std::string MoodPicturesPath(std::string_view qq, std::string_view tid, uint32_t token) {
  std::string path = "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_get_pics_v6?uin=";
  path += qq;
  path += "&tid=";
  path += tid;
  path += "&t1_source=1&g_tk=" + std::to_string(token) + "&format=json";
  return path;
}

std::string BoardPath(std::string_view qq, std::string_view self, long long start, int num, uint32_t token) {
  std::string path = "/proxy/domain/m.qzone.qq.com/cgi-bin/new/get_msgb?uin=";
  // Unlike the others, the board puts the signed-in number in uin and the space in hostUin.
  path += self;
  path += "&hostUin=";
  path += qq;
  path += "&start=" + std::to_string(start) + "&num=" + std::to_string(num) +
          "&hostword=0&essence=1&iNotice=0&inCharset=utf-8&outCharset=utf-8&format=json&ref=qzone&g_tk=" +
          std::to_string(token);
  return path;
}

}  // namespace qz::mood
