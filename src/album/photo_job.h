#pragma once
// One queued photo as the download sees it, and the step that saves it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/report_list.h"
#include "record/backup_record.h"
#include "shell/app_context.h"
#include "web/file_downloads.h"

namespace qz::album {

struct PhotoJob {
  std::string url;     // column 4
  std::string folder;  // root\album (column 2)
  std::string path;    // root\album\name+number.jpg (columns 1 and 0)
  // The saved file's modification time: the row's shooting time where the
  // service gave one that reads as a time, else its upload time (column 3);
  // nullopt when neither does.
  std::optional<int64_t> time;
};

// The job of one row of 超级列表框_相片; a missing row gives empty columns.
PhotoJob PhotoJobOfRow(const ReportList& photos, int row, std::string_view root);

// Creates the album folder (again for every photo; an existing real folder
// is fine, a link is refused) and writes the bytes of the download last taken
// from `downloads` to the photo's path, replacing a file of that name unless
// the bytes are not `whole`. A file written with `whole` bytes then gets the
// job's time (a time that cannot be set leaves the time of writing: the photo
// is saved all the same). Returns whether the file was written (or held
// whole already); a file that cannot be written is the action's write
// failure. The root's `record` (nullptr: none) learns how it went.
bool SavePhoto(AppContext& app, const PhotoJob& job, FileDownloads& downloads, bool whole, BackupRecord* record);

}  // namespace qz::album
