#pragma once
// What the post pass cuts out of an article page: the body between its two
// markers and the addresses of the pictures it shows.

#include <string>
#include <string_view>

namespace qz::blog {

// The body between "<!-- 日志内容 开始 -->" and "<!-- 日志内容 结束 -->". The
// missing-marker flag is not looked at: a page without the start marker gives
// the body "未找到左边内容", one without the end marker "未找到右边内容".
std::string ArticleBody(std::string_view articlePage);

// One picture per match: ">" directly followed by "<img ", up to the nearest
// following " style=", across line breaks.
const std::string& PicturePattern();
// The address in one match: after the first src=" up to the next double quote
// that a blank follows.
std::string PictureAddress(std::string_view match);

}  // namespace qz::blog
