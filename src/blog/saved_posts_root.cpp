#include "blog/saved_posts_root.h"

#include "platform/file_system.h"
#include "platform/gbk.h"

namespace qz::blog {

std::optional<std::string> SavedPostsRoot(AppContext& app, const std::string& notDownloadedNotice) {
  if (app.view.EditText(EditBox::SaveLocation).empty() || app.view.EditText(EditBox::QQ).empty()) {
    app.view.Notice(G("请先输入QQ号码并选择保存位置"));
    return std::nullopt;
  }
  std::string root = app.DownloadRoot();
  if (!files::Exists(root)) {
    app.view.Notice(notDownloadedNotice);
    return std::nullopt;
  }
  return root;
}

}  // namespace qz::blog
