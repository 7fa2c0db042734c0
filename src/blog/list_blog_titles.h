#pragma once
#include <string>

#include "shell/app_context.h"

namespace qz::blog {

// 查看日志: fills 超级列表框_日志 with one row per post of `qq`, from page
// `firstPage` on, and reports the count.
void ListBlogTitles(AppContext& app, const std::string& qq, int firstPage = 1);

}  // namespace qz::blog
