#pragma once
// What the album actions ask the service and how its answers become rows:
// the album records and the photo records of each album. The classic profile
// reads the public interface; the current one the signed-in interface, for
// a visit with a session. Everything made from the rows afterwards (the
// lists, the photo files) is one code path.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "album/album_requests.h"
#include "shell/app_context.h"

namespace qz::album {

// The photo lists of a run of albums, requested ahead of their turn where the
// profile allows it; taken in order, each once.
class PhotoListSource {
 public:
  virtual ~PhotoListSource() = default;
  // The photo records of album `index`. Leaves g_pageText and g_matches as
  // its reading needs them.
  virtual std::vector<PhotoRecord> Take(size_t index) = 0;
};

class AlbumProfile {
 public:
  virtual ~AlbumProfile() = default;
  // The album records of `qq` (as typed). Leaves g_pageText and g_matches as
  // its reading needs them.
  virtual std::vector<AlbumRecord> Albums(AppContext& app, const std::string& qq) = 0;
  virtual std::unique_ptr<PhotoListSource> PhotoLists(AppContext& app, const std::string& qq,
                                                      std::vector<std::string> albumIds) = 0;
};

// The classic readers: g_pageText = the answer, its records searched into
// g_matches and cut.
std::vector<AlbumRecord> ReadClassicAlbumRecords(AppContext& app, const std::string& qq);
std::vector<PhotoRecord> ReadClassicPhotoRecords(AppContext& app, std::string pageText);

// Classic without a session, current with one.
AlbumProfile& AlbumProfileOf(const AppContext& app);

AlbumProfile& ClassicAlbumProfile();
AlbumProfile& CurrentAlbumProfile();

}  // namespace qz::album
