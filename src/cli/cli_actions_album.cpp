#include <charconv>

#include "album/download_photos.h"
#include "album/list_album_photos.h"
#include "album/list_albums.h"
#include "cli/cli_action.h"

namespace qz::cli {

namespace {

// A 0-based row number: decimal digits only, within int range.
bool ParseRow(const std::string& text, int& row) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, row);
  return !text.empty() && text[0] != '-' && ec == std::errc() && ptr == end;
}

}  // namespace

std::vector<CliAction> AlbumActions() {
  return {
      {"list-albums", {}, "list the albums and queue all their photos (查看相册列表)",
       [](ActionEnv& env, const std::vector<std::string>&) { ListAlbums(env.app); }},
      {"list-album-photos", {"ROW"},
       "select album row ROW (0-based) and list its photos alone (double-click on the album list)",
       [](ActionEnv& env, const std::vector<std::string>& args) {
         int row = -1;
         ParseRow(args[0], row);
         env.app.lists.albums.SetCurrentRow(row);
         ListAlbumPhotos(env.app);
       },
       [](const std::vector<std::string>& args) {
         int row = -1;
         return ParseRow(args[0], row);
       }},
      {"download-photos", {}, "download the queued photos (下载相册)",
       [](ActionEnv& env, const std::vector<std::string>&) { DownloadPhotos(env.app); }},
  };
}

}  // namespace qz::cli
