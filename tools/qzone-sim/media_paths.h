#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// URL paths of everything the service serves besides its pages. Indexes are 0-based,
// matching the {pic:N} and {video:N} placeholders of a post body. The ids and QQ
// numbers are URL-safe (the account loader checks them), so the paths need no escaping.
namespace qzsim {

std::string blog_picture_path(std::string_view qq, std::string_view blog_id, std::size_t index);
std::string album_photo_path(std::string_view qq, std::string_view album_id, std::size_t index);
// The display-size copy of a photo (the current interface's "url"); its bytes differ
// from the original's.
std::string album_photo_preview_path(std::string_view qq, std::string_view album_id, std::size_t index);
// A picture of a short post (`tid`), and its small copy (other, fewer bytes).
std::string mood_picture_path(std::string_view qq, std::string_view tid, std::size_t index);
std::string mood_picture_small_path(std::string_view qq, std::string_view tid, std::size_t index);
std::string mood_video_path(std::string_view qq, std::string_view tid, std::size_t index);
std::string album_cover_path(std::string_view qq, std::string_view album_id);
std::string portrait_path(std::string_view qq);
std::string video_file_path(std::string_view qq, std::string_view blog_id, std::size_t index, std::string_view ext);
std::string player_page_path(std::string_view qq, std::string_view blog_id, std::size_t index);
// `code` as written between [em] and [/em] in a comment, such as "e100".
std::string emoticon_path(std::string_view code);

}  // namespace qzsim
