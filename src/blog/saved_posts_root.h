#pragma once
// The check that the text export and the e-book make before they read the
// saved posts: both inputs typed, and something at the download root.

#include <optional>
#include <string>

#include "shell/download_start.h"

namespace qz::blog {

// The download root; nullopt after showing "请先输入QQ号码并选择保存位置" when
// the save location or the QQ number is empty, or `notDownloadedNotice` when
// nothing exists at the root. The root is held for the action (see HoldRoot).
std::optional<HeldRoot> SavedPostsRoot(AppContext& app, const std::string& notDownloadedNotice);

}  // namespace qz::blog
