#pragma once

#include "account.h"
#include "pages.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

// The short posts (说说) and the message board (留言板) of the current interface: JSON
// answers the caller wraps for JSONP. See the fixtures README, section "Short posts and
// the message board", for the facts these shapes follow and the simulator's choices.
namespace qzsim {

inline constexpr std::size_t kMoodPageDefault = 20, kMoodPageMax = 20;
inline constexpr std::size_t kBoardPageDefault = 10, kBoardPageMax = 20;
inline constexpr std::size_t kMoodReplyDefault = 100;
inline constexpr std::size_t kMoodDetailCommentDefault = 20;
// The list shows this many pictures of a post; the rest come from the picture list.
inline constexpr std::size_t kMoodListPictures = 9;
// The list cuts a longer text to this many characters and flags it (has_more_con).
inline constexpr std::size_t kMoodListChars = 100;

// emotion_cgi_msglist_v6: the visible posts pos … pos+num−1, each with up to `replynum`
// comments. `owner` says the signed-in visitor is the space's owner, who also sees the
// private posts; "total" counts every post either way.
nlohmann::json mood_list_answer(const Account *account, std::size_t pos, std::size_t num, std::size_t replynum,
                                bool owner, const PageContext &ctx);
// emotion_cgi_msgdetail_v6: one post with its whole text and comments pos … pos+num−1.
nlohmann::json mood_detail_answer(const Account *account, std::string_view tid, std::size_t pos, std::size_t num,
                                  bool owner, const PageContext &ctx);
// emotion_cgi_get_pics_v6: the addresses of every picture of one post.
nlohmann::json mood_pictures_answer(const Account *account, std::string_view tid, bool owner, const PageContext &ctx);
// get_msgb: board messages start … start+num−1, newest first.
nlohmann::json board_answer(const Account *account, std::size_t start, std::size_t num, const PageContext &ctx);

// What a visitor gets while the service turns visitors away (code -10000).
nlohmann::json crowded_answer();

// The first `chars` characters of a UTF-8 text (a character is never split).
std::string utf8_prefix(std::string_view text, std::size_t chars);

}  // namespace qzsim
