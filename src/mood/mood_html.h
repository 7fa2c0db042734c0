#pragma once
// The pages a download of the short posts and the board leaves: UTF-8 HTML
// that a browser shows without a network, every text of the service escaped
// (the board's messages come as HTML: only their text and line breaks are
// kept, never a tag or a script of theirs).

#include <string>
#include <utility>
#include <vector>

#include "mood/mood_archive.h"

namespace qz::mood {

// The month a post belongs to, "YYYY-MM" in the service's time zone;
// "0000-00" for a post without a time.
std::string MonthOf(long long seconds);

// The page of one month's posts (newest first), pictures linked by their
// files beside the page.
std::string MoodMonthPage(const std::string& gbkQq, const std::string& month,
                          const std::vector<const SavedMood*>& posts);

// The index: every month with its number of posts, newest first, each
// linked to its page ("YYYY-MM.html").
std::string MoodIndexPage(const std::string& gbkQq, const std::vector<std::pair<std::string, int>>& months);

std::string BoardHtmlPage(const BoardArchive& archive);

// The text of a board message's HTML: tags dropped (a <br> is a line break),
// the common entities read; GBK in, GBK out.
std::string TextOfMessageHtml(const std::string& gbkHtml);

}  // namespace qz::mood
