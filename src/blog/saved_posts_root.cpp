/*
 * Before the text export or the e-book reads saved posts, checks that the inputs are typed and the
 * root exists, then holds that root.
 */
#include "blog/saved_posts_root.h"

#include "platform/file_system.h"
#include "shell/download_start.h"

namespace qz::blog {

std::optional<HeldRoot> SavedPostsRoot(AppContext& app, const std::string& notDownloadedNotice) {
  if (!HasQqAndSaveLocation(app)) return std::nullopt;
  std::string root = app.DownloadRoot();
  if (!files::Exists(root)) {
    app.view.Notice(notDownloadedNotice);
    return std::nullopt;
  }
  return HoldRoot(app, root);
}

}  // namespace qz::blog
