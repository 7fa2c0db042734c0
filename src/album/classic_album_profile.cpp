// The classic album profile: the public interface's XML lists, no sign-in.

#include "album/album_profile.h"
#include "album/list_answer.h"
#include "shell/listing_report.h"
#include "web/transfer_queue.h"

namespace qz::album {

namespace {

// Every album's photo list is requested ahead of its turn.
class ClassicPhotoLists final : public PhotoListSource {
 public:
  // One photo-list request per album id is queued at construction, in id order, so list index i
  // answers album i.
  ClassicPhotoLists(AppContext& app, const std::string& qq, const std::vector<std::string>& albumIds)
      : app_(app), pages_(app.http, Requests(app, qq, albumIds)) {}

  std::vector<PhotoRecord> Take(size_t index) override {
    // The answer for `index` goes through ListingPageText with the album-list test before the
    // classic reader cuts its records.
    return ReadClassicPhotoRecords(app_, ListingPageText(app_, pages_.Take(index), IsAlbumServiceListAnswer));
  }

 private:
  static std::vector<Transfer> Requests(AppContext& app, const std::string& qq, const std::vector<std::string>& ids) {
    std::vector<Transfer> lists;
    for (const std::string& id : ids) lists.push_back({PhotoListUrl(app.hosts, qq, id), {}});
    return lists;
  }

  AppContext& app_;
  TransferQueue pages_;
};

class Classic final : public AlbumProfile {
 public:
  std::vector<AlbumRecord> Albums(AppContext& app, const std::string& qq) override {
    return ReadClassicAlbumRecords(app, qq);
  }
  std::unique_ptr<PhotoListSource> PhotoLists(AppContext& app, const std::string& qq,
                                              std::vector<std::string> albumIds) override {
    // The ids go into the queued requests at construction; the source keeps no list of them.
    return std::make_unique<ClassicPhotoLists>(app, qq, albumIds);
  }
};

}  // namespace

AlbumProfile& ClassicAlbumProfile() {
  // One function-local instance, made on the first call and shared by every caller.
  static Classic profile;
  return profile;
}

AlbumProfile& AlbumProfileOf(const AppContext& app) {
  // Both branches return long-lived static instances, so the caller owns nothing.
  return app.session.empty() ? ClassicAlbumProfile() : CurrentAlbumProfile();
}

}  // namespace qz::album
