#include "album/photo_job.h"

#include "album/photo_paths.h"
#include "shell/root_files.h"

namespace qz::album {

PhotoJob PhotoJobOfRow(const ReportList& photos, int row, std::string_view root) {
  const std::string album = photos.Cell(row, 2);
  return {photos.Cell(row, 4), AlbumFolderPath(root, album),
          PhotoPath(root, album, photos.Cell(row, 1), photos.Cell(row, 0))};
}

bool SavePhoto(AppContext& app, const PhotoJob& job, FileDownloads& downloads, bool whole) {
  if (!EnterRootFolder(app, job.folder)) return false;
  switch (downloads.SaveTo(job.path, whole)) {
    case FileDownloads::Saved::Written:
      return true;
    case FileDownloads::Saved::KeptOld:
      return false;
    case FileDownloads::Saved::Failed:
      break;
  }
  NoteWriteFailure(app, job.path);
  return false;
}

}  // namespace qz::album
