#include "album/photo_job.h"

#include "album/photo_paths.h"
#include "platform/file_system.h"
#include "session/time_stamp.h"
#include "shell/media_turn.h"
#include "shell/root_files.h"

namespace qz::album {

PhotoJob PhotoJobOfRow(const ReportList& photos, int row, std::string_view root) {
  const std::string album = photos.Cell(row, photo_column::kAlbum);
  const ListRow* listed = photos.Row(row);
  std::optional<int64_t> time = listed ? ServiceTimeStamp(listed->shootTime) : std::nullopt;
  if (!time) time = ServiceTimeStamp(photos.Cell(row, photo_column::kUploadTime));
  return {photos.Cell(row, photo_column::kAddress), AlbumFolderPath(root, album),
          PhotoPath(root, album, photos.Cell(row, photo_column::kName), photos.Cell(row, photo_column::kNumber)), time};
}

bool SavePhoto(AppContext& app, const PhotoJob& job, FileDownloads& downloads, bool whole, BackupRecord* record) {
  if (!EnterRootFolder(app, job.folder)) {
    RecordMediaTurn(record, job.path, item_kind::kPhoto, job.url, FileDownloads::Saved::Failed, whole);
    return false;
  }
  const FileDownloads::Saved saved = downloads.SaveTo(job.path, whole);
  if (saved == FileDownloads::Saved::Failed) NoteWriteFailure(app, job.path);
  // Set on the committed file, never on the temporary (a rename keeps it, a
  // copy across file systems would not). A file made from an address saved
  // earlier in this run may be a hard link to that file: the same photo, the
  // same time; two different photos the service gives one address share one
  // file, and the time set last is theirs. The record then takes the file
  // with the time it has.
  if (saved == FileDownloads::Saved::Written && whole && job.time) files::SetModifiedTime(job.path, *job.time);
  RecordMediaTurn(record, job.path, item_kind::kPhoto, job.url, saved, whole);
  return saved == FileDownloads::Saved::Written || saved == FileDownloads::Saved::Held;
}

}  // namespace qz::album
