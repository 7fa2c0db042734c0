// The current album profile: the signed-in interface's paged album and photo
// lists, one paced request at a time through the proxy host.

#include <functional>
#include <unordered_set>

#include "album/album_profile.h"
#include "album/current_album_readers.h"
#include "shell/listing_report.h"
#include "shell/service_get.h"

namespace qz::album {

namespace {

// Walks the pages of one list until a short page, the total, a page of
// records already seen, or the page bound. A page that cannot be read counts
// as a loss and ends the walk.
template <typename Record>
std::vector<Record> WalkPages(AppContext& app, int perPage, const std::function<std::string(int start)>& path,
                              const std::function<std::vector<Record>(std::string_view, long long&, bool&)>& read,
                              const std::function<std::string(const Record&)>& key) {
  std::vector<Record> all;
  std::unordered_set<std::string> seen;
  for (int page = 0; page < kMaxCurrentListPages && !app.Cancelled(); ++page) {
    const ServiceAnswer answer = ServiceGet(app, Host::UserProxy, path(page * perPage));
    if (app.Cancelled()) break;
    long long total = -1;
    bool ok = false;
    std::vector<Record> records = answer.Whole() ? read(answer.body, total, ok) : std::vector<Record>{};
    NoteListingPage(app, answer.status, ok);
    if (!ok) break;
    // A page of records already taken means the service no longer follows
    // the start: it would bring them again on every page.
    // Each record is taken once.
    const size_t count = records.size();
    bool anyNew = false;
    for (Record& r : records) {
      if (!seen.insert(key(r)).second) continue;
      anyNew = true;
      all.push_back(std::move(r));
    }
    if (count > 0 && !anyNew) break;
    if (static_cast<int>(count) < perPage) break;
    if (total >= 0 && static_cast<long long>(all.size()) >= total) break;
  }
  return all;
}

class CurrentPhotoLists final : public PhotoListSource {
 public:
  CurrentPhotoLists(AppContext& app, std::string qq, std::vector<std::string> ids)
      : app_(app), qq_(std::move(qq)), ids_(std::move(ids)) {}

  std::vector<PhotoRecord> Take(size_t index) override {
    if (index >= ids_.size() || app_.Cancelled()) return {};
    const std::string& id = ids_[index];
    const std::string self = app_.session.Uin();
    const uint32_t token = RequestToken(app_.session);
    return WalkPages<PhotoRecord>(
        app_, kCurrentPhotosPerPage,
        [&](int start) { return CurrentPhotoListPath(qq_, self, id, start, kCurrentPhotosPerPage, token); },
        ReadCurrentPhotoList, [](const PhotoRecord& r) { return r.url + '\n' + r.name + '\n' + r.uploadTime; });
  }

 private:
  AppContext& app_;
  std::string qq_;
  std::vector<std::string> ids_;
};

class Current final : public AlbumProfile {
 public:
  std::vector<AlbumRecord> Albums(AppContext& app, const std::string& qq) override {
    const std::string self = app.session.Uin();
    const uint32_t token = RequestToken(app.session);
    return WalkPages<AlbumRecord>(
        app, kCurrentAlbumsPerPage,
        [&](int start) { return CurrentAlbumListPath(qq, self, start, kCurrentAlbumsPerPage, token); },
        ReadCurrentAlbumList, [](const AlbumRecord& r) { return r.id; });
  }
  std::unique_ptr<PhotoListSource> PhotoLists(AppContext& app, const std::string& qq,
                                              std::vector<std::string> albumIds) override {
    return std::make_unique<CurrentPhotoLists>(app, qq, std::move(albumIds));
  }
};

}  // namespace

AlbumProfile& CurrentAlbumProfile() {
  static Current profile;
  return profile;
}

}  // namespace qz::album
