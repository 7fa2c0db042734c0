#pragma once
// What the post pass cuts out of an article page: the body between its two
// markers and the addresses of the pictures it shows; and whether an answer
// can be an article page at all.

#include <string>
#include <string_view>

namespace qz::blog {

// The body between "<!-- 日志内容 开始 -->" and "<!-- 日志内容 结束 -->". The
// missing-marker flag is not looked at: a page without the start marker gives
// the body "未找到左边内容", one without the end marker "未找到右边内容".
std::string ArticleBody(std::string_view articlePage);

// Whether `articlePage` holds the start marker: the service gave the article,
// not the page it sends for an article it does not have.
bool HoldsArticleBody(std::string_view articlePage);

// Whether an answer to an article request, as received, can be a page of the
// service at all: no zero byte in it, and either the article (the start
// marker, the end marker after it) or, with neither marker, a page of markup
// (an "<html" tag, in any case) such as the one for an article that is not
// there. An empty answer, random bytes, a page with a zero byte in it or with
// its markers broken is a transfer gone wrong, never a missing article.
bool IsArticleAnswer(std::string_view answer);

// One picture per match: ">" directly followed by "<img ", up to the nearest
// following " style=", across line breaks.
const std::string& PicturePattern();
// The address in one match: after the first src=" up to the next double quote
// that a blank follows.
std::string PictureAddress(std::string_view match);

}  // namespace qz::blog
