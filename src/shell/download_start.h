#pragma once
// How the two downloads (blog posts and photos) begin: the same check of the
// typed texts, the same notice, the same download root.

#include <optional>
#include <string>

#include "shell/app_context.h"

namespace qz {

// Whether 保存位置 and 编辑框1 hold exactly what the user typed; shows an error
// box and returns false when either holds a character that GBK cannot hold:
// an altered text would name another account or another folder.
bool TypedTextsAreExact(AppContext& app);

// Whether 保存位置 and 编辑框1 are exact (TypedTextsAreExact) and both hold text (exact comparison: blanks are
// content); shows "请先输入QQ号码并选择保存位置" when either is empty. Every
// action that works at the download root asks this first.
bool HasQqAndSaveLocation(AppContext& app);

// Refuses when 保存位置 or 编辑框1 is empty (exact comparison: blanks are
// content), otherwise announces the download (the notice returns when the
// user closes it) and creates the download root. Returns the root, or nullopt
// when refused.
std::optional<std::string> BeginDownload(AppContext& app);

}  // namespace qz
