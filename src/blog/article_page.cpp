#include "blog/article_page.h"

#include "platform/gbk.h"
#include "web/text_between.h"

namespace qz::blog {

std::string ArticleBody(std::string_view articlePage) {
  static const std::string kStart = G("<!-- 日志内容 开始 -->");
  static const std::string kEnd = G("<!-- 日志内容 结束 -->");
  bool found = false;
  return TextBetweenChecked(articlePage, kStart, kEnd, found);
}

const std::string& PicturePattern() {
  static const std::string pattern = "><img (.*?) style=";
  return pattern;
}

std::string PictureAddress(std::string_view match) { return TextBetween(match, "src=\"", "\" "); }

}  // namespace qz::blog
