#pragma once
// 以前备份的日志.html: the posts the backup still holds a page of that the
// service no longer lists (deleted online, or hidden since). The list page
// 目录.html shows the current list only; this page, made like it, links the
// pages an earlier run saved for the others, newest first.

#include <string>

#include "record/backup_record.h"
#include "shell/app_context.h"

namespace qz::blog {

// The page's bytes: the list page's header (titled 以前备份的日志), a row per
// post linked to the page the record holds for it, the list page's footer.
std::string BuildKeptPostsPage(const ServiceHosts& hosts, const std::vector<RecordedPost>& posts);

// Writes the page into `root` for the posts of `record` that 超级列表框_日志
// does not list. Nothing is written while there is no such post and no such
// page yet; a page of an earlier run is made anew (with no row when every
// post is listed again).
void SaveKeptPostsPage(AppContext& app, const std::string& root, BackupRecord& record);

}  // namespace qz::blog
