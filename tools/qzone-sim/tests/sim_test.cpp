/*
 * Builds the request paths and queries that tests pass to get(), one for each downloader request.
 * The account and id values go in exactly as given, with no encoding, so they must already be safe
 * in a query.
 */
#include "sim_test.h"

namespace qzsim::testing {

std::string title_list_target(const std::string &qq, int from, int num) {
  // The title list pages by `from` and `num`. For example, from=30 with the default num=15 asks
  // for the third page of fifteen titles.
  return "/cgi-bin/blognew/blog_output_titlelist?uin=" + qq +
         "&vuin=0&property=GoRE&getall=1&styledm=s.example&imgdm=i.example&bdm=b.example&category=&num=" +
         std::to_string(num) + "&sorttype=0&arch=0&from=" + std::to_string(from) + "&maxlen=68&v=1";
}

std::string article_target(const std::string &qq, const std::string &blog_id) {
  return "/cgi-bin/blognew/blog_output_data?uin=" + qq + "&blogid=" + blog_id;
}

std::string comment_target(const std::string &qq, const std::string &blog_id, int from) {
  return "/cgi-bin/blognew/blog_get_data?uin=" + qq + "&blogid=" + blog_id + "&from=" + std::to_string(from);
}

std::string album_list_target(const std::string &qq) { return "/fcgi-bin/fcg_list_album?uin=" + qq; }

std::string photo_list_target(const std::string &qq, const std::string &album_id) {
  return "/fcgi-bin/fcg_list_photo?uin=" + qq + "&albumid=" + album_id;
}

std::string portrait_target(const std::string &qq) {
  return "/fcg-bin/cgi_get_portrait.fcg?uins=" + qq + "&get_nick=1";
}

}  // namespace qzsim::testing
