#include "album/download_photos.h"

#include <vector>

#include "album/photo_job.h"
#include "album/photo_names.h"
#include "album/photo_transfer.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "record/media_plan.h"
#include "shell/download_start.h"
#include "shell/root_files.h"
#include "web/text_ops.h"

namespace qz::album {

namespace {

// Takes photo `i` and writes what arrived; a photo counts as done only when
// it arrived whole and its file was written. Where no file stood, a failed
// photo's file still gets the empty or partial body, which marks the failure
// on disk; a photo an earlier run saved is kept.
bool DownloadOnePhoto(AppContext& app, FileDownloads& downloads, size_t i, const PhotoJob& job, BackupRecord* record) {
  const bool whole = TakePhoto(downloads, i);
  if (app.Cancelled()) return false;
  const bool written = SavePhoto(app, job, downloads, whole, record);
  return whole && written;
}

// "下载完成" stays the first line; a second line tells how many photos were
// lost, so a partly failed download is never reported as a full success.
std::string CompletionText(int failed) {
  std::string text = G("下载完成");
  if (failed > 0) text += G("\r\n其中 ") + text::numberToText(static_cast<long long>(failed)) + G(" 张相片下载失败");
  return text;
}

}  // namespace

void DownloadPhotos(AppContext& app) {
  static const std::string kDownloading = G("正在下载相片");
  ReportList& photos = app.lists.photos;
  const int total = photos.RowCount();
  // The queue can hold the photos of several accounts (listing appends): a
  // photo goes below the root of the account it was listed for, and each of
  // those roots is held against other runs like the download root.
  std::vector<std::string> accounts;
  for (int i = 0; i < total; ++i)
    if (const ListRow* row = photos.Row(i); row && !row->account.empty()) accounts.push_back(row->account);
  const std::optional<HeldRoot> held = BeginDownload(app, accounts);
  if (!held) return;
  const std::string* root = &held->path;
  // Every photo is requested ahead of its turn and streams into the download
  // root (an address listed twice once: its second file is made from the
  // first), except those the record of its root holds already; the loop
  // takes each when it gets to its row.
  std::vector<PhotoJob> jobs;
  jobs.reserve(static_cast<size_t>(total));
  for (int i = 0; i < total; ++i) {
    const ListRow* row = photos.Row(i);
    const std::string photoRoot = row && !row->account.empty() ? held->saveLocation + row->account : *root;
    jobs.push_back(PhotoJobOfRow(photos, i, photoRoot));
  }
  GiveEachPhotoItsOwnFile(jobs, held->records);
  std::vector<MediaItem> items;
  items.reserve(jobs.size());
  for (const PhotoJob& job : jobs) items.push_back({job.url, job.path});
  MediaPlan plan = PlanMediaFetch(held->records, app.mediaFetch, items);
  items = {};
  FileDownloads downloads(app.http, *root, std::move(plan.urls), plan.wholeCopies);
  plan.wholeCopies = {};
  int failed = 0;
  for (int i = 0; i < total; ++i) {
    if (app.Cancelled()) return;
    app.view.Progress(kDownloading, i, total);
    photos.SetCurrentRow(i);
    const size_t k = static_cast<size_t>(i);
    if (plan.held[k] || plan.leftAlone[k]) continue;
    if (!DownloadOnePhoto(app, downloads, k, jobs[k], held->records.For(jobs[k].path))) ++failed;
  }
  if (app.Cancelled()) return;
  if (total > 0) app.view.Progress(kDownloading, total, total);

  // Photos lost to a write failure are counted by the error box.
  app.report.notSaved += failed - app.report.writeFailures;
  if (!EndOfWritingAction(app)) return;
  app.view.Notice(CompletionText(failed));
  app.view.ShellOpen(*root);
}

}  // namespace qz::album
