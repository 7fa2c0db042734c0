#pragma once
// How the two downloads (blog posts and photos) begin: the same check of the
// typed texts, the same notice, the same download root.

#include <optional>
#include <string>

#include "shell/app_context.h"

namespace qz {

// Refuses when 保存位置 or 编辑框1 is empty (exact comparison: blanks are
// content), otherwise announces the download (the notice returns when the
// user closes it) and creates the download root. Returns the root, or nullopt
// when refused.
std::optional<std::string> BeginDownload(AppContext& app);

}  // namespace qz
