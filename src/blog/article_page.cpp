/*
 * Cuts article bodies and picture addresses out of blog pages by fixed markers and a pattern, and
 * judges whether an answer can be a page at all. The GBK markers are built once, on first use, and
 * are shared by these checks.
 */
#include "blog/article_page.h"

#include <algorithm>

#include "platform/gbk.h"
#include "web/text_between.h"

namespace qz::blog {

namespace {

const std::string& StartMarker() {
  // The marker is converted to GBK once, so it matches the page's bytes.
  static const std::string marker = G("<!-- 日志内容 开始 -->");
  return marker;
}

const std::string& EndMarker() {
  static const std::string marker = G("<!-- 日志内容 结束 -->");
  return marker;
}

bool HoldsHtmlTag(std::string_view text) {
  static constexpr std::string_view kTag = "<html";
  // Lowers only ASCII A to Z, so GBK bytes pass unchanged and "<HTML" or "<Html" both match.
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::search(text.begin(), text.end(), kTag.begin(), kTag.end(),
                     [&](char a, char b) { return lower(a) == b; }) != text.end();
}

}  // namespace

std::string ArticleBody(std::string_view articlePage) {
  bool found = false;
  return TextBetweenChecked(articlePage, StartMarker(), EndMarker(), found);
}

bool HoldsArticleBody(std::string_view articlePage) {
  return articlePage.find(StartMarker()) != std::string_view::npos;
}

bool IsArticleAnswer(std::string_view answer) {
  if (answer.find('\0') != std::string_view::npos) return false;
  const size_t start = answer.find(StartMarker());
  const size_t end = answer.find(EndMarker());
  // Neither marker: the page for an article that is not there, if a page.
  if (start == std::string_view::npos && end == std::string_view::npos) return HoldsHtmlTag(answer);
  // The body stands between the two, in their order.
  return start != std::string_view::npos && end != std::string_view::npos && start < end;
}

const std::string& PicturePattern() {
  static const std::string pattern = "><img (.*?) style=";
  return pattern;
}

// For example, src="a.jpg" alt gives a.jpg.
std::string PictureAddress(std::string_view match) { return TextBetween(match, "src=\"", "\" "); }

}  // namespace qz::blog
