/*
 * Maps every media path the accounts refer to onto its size and content type, built once from the
 * AccountStore and only read afterwards through find. The constructor walks each account's
 * portrait, post pictures and videos, mood pictures with their small copies, mood videos, and
 * album covers, photos and previews. Emoticon paths are never stored; find accepts them by their
 * shape instead.
 */
#include "media_catalog.h"

#include "media_bytes.h"
#include "media_paths.h"

#include <algorithm>
#include <cctype>

namespace qzsim {

// The type comes only from the text after the last dot and is compared case-sensitively, so
// "a.JPG" and a name without a dot both get application/octet-stream.
std::string media_content_type(std::string_view path) {
  const auto dot = path.rfind('.');
  const std::string_view ext = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  if (ext == "jpg") return "image/jpeg";
  if (ext == "gif") return "image/gif";
  if (ext == "flv" || ext == "hlv") return "video/x-flv";
  if (ext == "f4v") return "video/x-f4v";
  if (ext == "mp4") return "video/mp4";
  if (ext == "3gp") return "video/3gpp";
  return "application/octet-stream";
}

MediaCatalog::MediaCatalog(const AccountStore &store) {
  for (const auto &[qq, account] : store.by_qq) {
    add(portrait_path(qq), kPortraitBytes);
    for (const Post &post : account.posts) {
      for (std::size_t i = 0; i < post.pictures.size(); ++i)
        add(blog_picture_path(qq, post.id, i), post.pictures[i].bytes);
      for (std::size_t i = 0; i < post.videos.size(); ++i)
        add(video_file_path(qq, post.id, i, post.videos[i].ext), post.videos[i].bytes);
    }
    for (const Mood &mood : account.moods)
      for (std::size_t i = 0; i < mood.pictures; ++i) {
        add(mood_picture_path(qq, mood.tid, i), mood.picture_bytes);
        // The small copy is capped at the preview size: a 900-byte picture gets a 900-byte copy, a
        // 2 MB one a 1500-byte copy.
        add(mood_picture_small_path(qq, mood.tid, i), std::min(mood.picture_bytes, kPhotoPreviewBytes));
      }
    for (const Mood &mood : account.moods)
      for (std::size_t i = 0; i < mood.videos; ++i) add(mood_video_path(qq, mood.tid, i), mood.video_bytes);
    for (const Album &album : account.albums) {
      add(album_cover_path(qq, album.id), kCoverBytes);
      for (std::size_t i = 0; i < album.photos.size(); ++i) {
        add(album_photo_path(qq, album.id, i), album.photos[i].bytes);
        add(album_photo_preview_path(qq, album.id, i), std::min(album.photos[i].bytes, kPhotoPreviewBytes));
      }
    }
  }
}

void MediaCatalog::add(std::string path, std::uint64_t bytes) {
  std::string type = media_content_type(path);
  // emplace keeps the first entry for a path, so a repeated path keeps its first size.
  files_.emplace(std::move(path), MediaFile{bytes, std::move(type)});
}

std::optional<MediaFile> MediaCatalog::find(std::string_view path) const {
  if (auto it = files_.find(std::string(path)); it != files_.end()) return it->second;
  // Emoticons are not listed anywhere: comments may name any code, as on the real service.
  constexpr std::string_view prefix = "/qzone/em/", suffix = ".gif";
  // The strict size check demands a non-empty code, so "/qzone/em/.gif" is refused while
  // "/qzone/em/e100.gif" yields a 1200-byte GIF.
  if (path.size() > prefix.size() + suffix.size() && path.starts_with(prefix) && path.ends_with(suffix)) {
    const std::string_view code = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    if (std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
      return MediaFile{kEmoticonBytes, "image/gif"};
  }
  return std::nullopt;
}

}  // namespace qzsim
