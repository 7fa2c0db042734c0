/*
 * Builds the URL paths of pictures, videos, covers, portraits, player pages and emoticons by
 * concatenating fixed prefixes, account and post ids and a 0-based index, with no escaping. Every
 * path starts with "/"; the JSON answers prepend PageContext::base() to make it absolute.
 */
#include "media_paths.h"

namespace qzsim {
namespace {

// Concatenates the pieces in order with no separator, so every caller spells out its own slashes;
// an empty part simply vanishes from the result.
std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

}  // namespace

std::string blog_picture_path(std::string_view qq, std::string_view blog_id, std::size_t index) {
  return join({"/media/blog/", qq, "/", blog_id, "/", std::to_string(index), ".jpg"});
}

std::string album_photo_path(std::string_view qq, std::string_view album_id, std::size_t index) {
  return join({"/media/photo/", qq, "/", album_id, "/", std::to_string(index), ".jpg"});
}

std::string album_photo_preview_path(std::string_view qq, std::string_view album_id, std::size_t index) {
  return join({"/media/photo-b/", qq, "/", album_id, "/", std::to_string(index), ".jpg"});
}

std::string mood_picture_path(std::string_view qq, std::string_view tid, std::size_t index) {
  return join({"/media/mood/", qq, "/", tid, "/", std::to_string(index), ".jpg"});
}

std::string mood_picture_small_path(std::string_view qq, std::string_view tid, std::size_t index) {
  return join({"/media/mood-s/", qq, "/", tid, "/", std::to_string(index), ".jpg"});
}

std::string mood_video_path(std::string_view qq, std::string_view tid, std::size_t index) {
  return join({"/media/mood-v/", qq, "/", tid, "/", std::to_string(index), ".mp4"});
}

std::string album_cover_path(std::string_view qq, std::string_view album_id) {
  return join({"/media/cover/", qq, "/", album_id, ".jpg"});
}

std::string portrait_path(std::string_view qq) { return join({"/media/portrait/", qq, ".jpg"}); }

// `ext` comes without its dot: index 2 with ext "mp4" ends in "/2.mp4".
std::string video_file_path(std::string_view qq, std::string_view blog_id, std::size_t index, std::string_view ext) {
  return join({"/media/video/", qq, "/", blog_id, "/", std::to_string(index), ".", ext});
}

// Lives under /player/ rather than /media/ and names an HTML page, not a media file.
std::string player_page_path(std::string_view qq, std::string_view blog_id, std::size_t index) {
  return join({"/player/", qq, "/", blog_id, "/", std::to_string(index), ".html"});
}

std::string emoticon_path(std::string_view code) { return join({"/qzone/em/", code, ".gif"}); }

}  // namespace qzsim
