#pragma once
// What the record of a download root learns when a picture's or a photo's
// turn ends.

#include <string_view>

#include "record/backup_record.h"
#include "web/file_downloads.h"

namespace qz {

// `saved` is how the file fared (Failed also for a folder that could not be
// entered), `whole` whether the bytes came whole. A file held already is
// left as the record has it; one written whole is recorded with its stamp
// as it stands now (after any time was set on it); anything else is marked
// failed. `record` may be nullptr: a root without one.
void RecordMediaTurn(BackupRecord* record, std::string_view gbkPath, std::string_view kind, std::string_view address,
                     FileDownloads::Saved saved, bool whole);

}  // namespace qz
