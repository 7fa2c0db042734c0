#pragma once
// 保存为文本: every post page of the blog list, rendered by the hidden browser
// box 超文本浏览框1, saved as the page's visible text in the "txt" tree.

#include <optional>
#include <string>

#include "platform/browser_control.h"
#include "shell/app_context.h"

namespace qz::blog {

// How long one page may take to load; a page not shown by then is not
// converted (its earlier text file, if any, stays as it was).
inline constexpr int kPageLoadTimeoutMs = 10000;
// How many times the text of a loaded page is asked for before it counts as
// not read.
inline constexpr int kTextReadAttempts = 3;

// The visible text of the page `browser` shows, read through `document`
// (g_browserDoc): attach by the control's window, then "innerText". GBK;
// nothing when it could not be read.
std::optional<std::string> ReadBrowserText(BrowserDocument& document, BrowserControl& browser);

// Loads each post page of 超级列表框_日志 into `browser` (超文本浏览框1) and
// writes its text to root\txt\category\title+number.txt. A page that does
// not load within the bound or cannot be read is counted and its file left
// alone: the completion notice says how many were not converted.
void SavePostsAsText(AppContext& app, BrowserControl& browser);

}  // namespace qz::blog
