#pragma once
// The process-wide values through which the actions hand work to each other:
// the page text the readers search and its matches, the browser boxes'
// document, and the video handed from the list to the capture window. Texts
// are GBK and start empty. Each action overwrites the values it uses and
// leaves them for the next one.

#include <string>

#include "platform/browser_document.h"
#include "web/regex_object.h"

namespace qz {

struct SharedState {
  std::string g_pageText;
  RegexObject g_regex;
  SearchResults g_matches;
  // The document accessor of the browser boxes; empty until an attach succeeds.
  BrowserDocument g_browserDoc;

  // The video handed to the capture window.
  std::string g_videoUrl;
  std::string g_videoTitle;
  std::string g_videoDir;
  std::string g_cacheDir;

  // Compiles `pattern` into g_regex and stores every match in g_pageText in
  // g_matches; returns the number of matches.
  int SearchPage(std::string_view pattern) {
    g_regex.Compile(pattern);
    g_matches = g_regex.SearchAll(g_pageText);
    return static_cast<int>(g_matches.size());
  }
  // The whole text of match k (1-based) of the last search over g_pageText.
  std::string Match(int k) const {
    if (k < 1 || static_cast<size_t>(k) > g_matches.size()) return {};
    return MatchText(g_matches[static_cast<size_t>(k - 1)], g_pageText);
  }
};

}  // namespace qz
