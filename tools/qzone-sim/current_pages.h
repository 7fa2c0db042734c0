#pragma once

#include "account.h"
#include "pages.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

// The service's current interface, the one it answers for signed-in visitors: JSON
// answers (the caller wraps them for JSONP and picks the charset). The records are the
// same posts, comments, albums and photos the classic pages show; see the fixtures
// README, section "Current interface", for the facts these shapes follow.
namespace qzsim {

enum class CurrentEndpoint {
  None,
  BlogList,
  Article,
  CommentList,
  AlbumList,
  PhotoList,
  Portrait,
  MoodList,
  MoodDetail,
  MoodPictures,
  Board,
};

// The endpoint a request path names. The service reaches them through its proxy for
// signed-in visitors, "/proxy/domain/HOST/cgi-bin/…"; the proxy prefix may name any
// host. The names only the current interface has are also taken without the prefix;
// the article and the portrait only with it (without it they are the classic pages).
// The short posts and the message board exist only behind the prefix.
CurrentEndpoint current_endpoint(std::string_view path);

// Page sizes: a missing or zero number asks for the default, a larger one is cut to
// the largest page.
inline constexpr std::size_t kBlogPageDefault = 15, kBlogPageMax = 100;
inline constexpr std::size_t kCommentPageDefault = 15, kCommentPageMax = 100;
inline constexpr std::size_t kAlbumPageDefault = 40, kAlbumPageMax = 100;
inline constexpr std::size_t kPhotoPageDefault = 30, kPhotoPageMax = 100;

// get_abs: posts pos … pos+num−1 of the account. Endless (ctx.listing): num new posts
// for any pos and a total of 2147483647; stuck: the first page for any pos, with a
// "serial" that differs on every answer.
nlohmann::json blog_list_answer(const Account *account, std::size_t pos, std::size_t num, const PageContext &ctx);
// get_comment_list: comments start … start+num−1 of a post; endless and stuck as above.
nlohmann::json comment_list_answer(const Account *account, std::string_view blog_id, std::size_t start, std::size_t num,
                                   const PageContext &ctx);
// fcg_list_album_v3: albums start … start+num−1; `mode2` lists them under "albumList"
// (the plain view), otherwise under "albumListModeSort".
nlohmann::json album_list_answer(const Account *account, std::size_t start, std::size_t num, bool mode2,
                                 const PageContext &ctx);
// cgi_list_photo: photos start … start+num−1 of an album.
nlohmann::json photo_list_answer(const Account *account, std::string_view album_id, std::size_t start, std::size_t num,
                                 const PageContext &ctx);

// What a visitor who is not signed in, or whose session ended, gets.
nlohmann::json signed_out_answer();
// What a visitor gets while the service sheds load.
nlohmann::json busy_answer();

// "2010-07-01 11:07" (Beijing time, as the pages print it) → seconds since 1970; 0 when
// the text is not of that form (seconds may follow: "…:07:30").
long long beijing_seconds(std::string_view text);

}  // namespace qzsim
