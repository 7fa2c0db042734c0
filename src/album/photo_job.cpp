#include "album/photo_job.h"

#include "album/photo_paths.h"
#include "platform/file_system.h"

namespace qz::album {

PhotoJob PhotoJobOfRow(const ReportList& photos, int row, std::string_view root) {
  const std::string album = photos.Cell(row, 2);
  return {photos.Cell(row, 4), AlbumFolderPath(root, album),
          PhotoPath(root, album, photos.Cell(row, 1), photos.Cell(row, 0))};
}

bool SavePhoto(const PhotoJob& job, FileDownloads& downloads) {
  files::CreateFolder(job.folder);
  return downloads.SaveTo(job.path);
}

}  // namespace qz::album
