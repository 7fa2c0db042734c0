/*
 * Turns the outcome of one picture's or photo's download into a note on its root's backup record.
 */
#include "shell/media_turn.h"

namespace qz {

void RecordMediaTurn(BackupRecord* record, std::string_view gbkPath, std::string_view kind, std::string_view address,
                     FileDownloads::Saved saved, bool whole) {
  if (!record || saved == FileDownloads::Saved::Held) return;
  // A file written with missing bytes falls through to NoteFailed.
  if (saved == FileDownloads::Saved::Written && whole) record->NoteWhole(gbkPath, kind, address, address);
  else record->NoteFailed(gbkPath, kind, address, address);
}

}  // namespace qz
