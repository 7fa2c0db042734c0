#include "album/download_photos.h"

#include "album/photo_job.h"
#include "album/photo_transfer.h"
#include "platform/gbk.h"
#include "shell/download_start.h"
#include "shell/folder_commands.h"
#include "web/text_ops.h"

namespace qz {

namespace {

// Fetches one photo and writes what arrived; a photo counts as done only when
// it arrived whole and its file was written. A failed photo's file still gets
// the empty or partial body, which marks the failure on disk.
bool DownloadOnePhoto(HttpClient& http, const album::PhotoJob& job) {
  const album::PhotoTransfer transfer = album::FetchPhoto(http, job.url);
  const bool written = album::SavePhoto(job, transfer.bytes);
  return transfer.ok && written;
}

// "下载完成" stays the first line; a second line tells how many photos were
// lost, so a partly failed download is never reported as a full success.
std::string CompletionText(int failed) {
  std::string text = G("下载完成");
  if (failed > 0)
    text += G("\r\n其中 ") + text::numberToText(static_cast<long long>(failed)) + G(" 张相片下载失败");
  return text;
}

}  // namespace

void DownloadPhotos(AppContext& app) {
  static const std::string kDownloading = G("正在下载相片");
  const std::optional<std::string> root = BeginDownload(app);
  if (!root) return;
  ReportList& photos = app.lists.photos;
  const int total = app.state.g_photoTotal;
  int failed = 0;
  for (int i = 0; i < total; ++i) {
    app.view.Progress(kDownloading, i, total);
    photos.SetCurrentRow(i);
    if (!DownloadOnePhoto(app.http, album::PhotoJobOfRow(photos, photos.CurrentRow(), *root))) ++failed;
  }
  if (total > 0) app.view.Progress(kDownloading, total, total);

  app.view.Notice(CompletionText(failed));
  OpenDownloadDir(app);
}

}  // namespace qz
