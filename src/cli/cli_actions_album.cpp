/*
 * Album command-line rows: list the albums, list one album's photos by its row number, and
 * download the queued photos.
 */
#include "album/download_photos.h"
#include "album/list_album_photos.h"
#include "album/list_albums.h"
#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> AlbumActions() {
  return {
      {"list-albums",
       {},
       "list the albums and queue all their photos (查看相册列表)",
       [](ActionEnv& env, const std::vector<std::string>&) { album::ListAlbums(env.app); }},
      {"list-album-photos",
       {"ROW"},
       "select album row ROW (0-based) and list its photos alone (double-click on the album list)",
       [](ActionEnv& env, const std::vector<std::string>& args) {
         // The validator has already proved that ParseIndex succeeds, so the -1 fallback is not
         // reached.
         env.app.lists.albums.SetCurrentRow(ParseIndex(args[0]).value_or(-1));
         album::ListAlbumPhotos(env.app);
       },
       [](const std::vector<std::string>& args) { return ParseIndex(args[0]).has_value(); }},
      {"download-photos",
       {},
       "download the queued photos (下载相册)",
       [](ActionEnv& env, const std::vector<std::string>&) { album::DownloadPhotos(env.app); }},
  };
}

}  // namespace qz::cli
