#pragma once
// 保存为文本: every post page of the blog list, rendered by the hidden browser
// box 超文本浏览框1, saved as the page's visible text in the "txt" tree.

#include <string>

#include "platform/browser_control.h"
#include "shell/app_context.h"

namespace qz::blog {

// How long one page may take to load before its text is read all the same.
inline constexpr int kPageLoadTimeoutMs = 10000;

// The visible text of the page `browser` shows, read through `document`
// (g_browserDoc): attach by the control's window, then "innerText". GBK;
// empty when nothing could be read.
std::string ReadBrowserText(BrowserDocument& document, BrowserControl& browser);

// Loads each post page of 超级列表框_日志 into `browser` (超文本浏览框1) and
// writes its text to root\txt\category\title+number.txt.
void SavePostsAsText(AppContext& app, BrowserControl& browser);

}  // namespace qz::blog
