#include "video/video_capture.h"

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/numbered_name.h"
#include "platform/safe_name.h"
#include "record/backup_record.h"
#include "shell/download_start.h"
#include "shell/root_files.h"
#include "video/cache_folder.h"
#include "video/cache_scan.h"
#include "web/text_ops.h"

namespace qz::video {

namespace {

constexpr int kStartDelayMs = 500;

void ClearLists(CaptureWindow& window) {
  window.ClearEntries(CaptureList::Names);
  window.ClearEntries(CaptureList::Paths);
}

}  // namespace

void OpenVideoCapture(AppContext& app, const std::function<void()>& openWindowModal) {
  if (app.view.EditText(EditBox::SaveLocation).empty()) {
    app.view.Notice(G("请先选择保存位置"));
    return;
  }
  if (!TypedTextsAreExact(app)) return;
  const ReportList& videos = app.lists.videos;
  const int row = videos.CurrentRow();
  const std::string address = videos.Cell(row, video_column::kAddress);
  if (address.empty()) return;
  const std::string root = app.DownloadRoot();
  files::CreateFolders(root);
  SharedState& st = app.state;
  st.g_videoUrl = address;
  st.g_videoTitle = videos.Cell(row, video_column::kTitle);
  st.g_videoDir = root;
  openWindowModal();
}

void StartVideoCapture(AppContext& app, CaptureWindow& window) {
  SharedState& st = app.state;
  window.SetTitle(st.g_videoTitle);
  window.Sleep(kStartDelayMs);
  window.Navigate(st.g_videoUrl);
  st.g_cacheDir = MediaCacheFolder();
  ScanCacheDir(app.view, window, st.g_cacheDir);
  // Clean-up pass: whatever earlier plays left in the cache goes, so the next
  // tick lists only what this play brings.
  const int found = window.EntryCount(CaptureList::Names);
  for (int index = 0; index < found; ++index) {
    window.SelectIndex(index);
    files::DeleteFile(window.Entry(CaptureList::Paths, window.SelectedIndex()));
  }
  ClearLists(window);
}

void RefreshCaptureList(AppContext& app, CaptureWindow& window) {
  ClearLists(window);
  ScanCacheDir(app.view, window, app.state.g_cacheDir);
}

namespace {

// A file of the root belongs to one item: where the record has `named` for
// another item (a picture, a photo, a video from another address), the copy
// gets the name with " (2)", " (3)", … instead. Without a record the name
// stays as it is.
std::string OwnFileOfVideo(BackupRecord* record, const std::string& named, const std::string& address) {
  if (!record) return named;
  const auto takenByAnother = [&](const std::string& path) {
    const std::optional<std::string> kind = record->KindAt(path);
    return kind && (*kind != item_kind::kVideo || record->SourceAt(path) != address);
  };
  return FirstFreeName(named, takenByAnother);
}

}  // namespace

void SaveCapturedVideo(AppContext& app, CaptureWindow& window) {
  const SharedState& st = app.state;
  static const std::string kVideoFolder = G("\\视频");
  app.report = {};
  std::optional<HeldRoot> held = MakeDownloadRoot(app, st.g_videoDir) ? HoldRoot(app, st.g_videoDir) : std::nullopt;
  if (!held || !EnterRootFolder(app, st.g_videoDir + kVideoFolder)) {
    // A folder that could not be made gets the error box; a linked one its
    // notice, and the copy is not made.
    if (held) ++app.report.notSaved;
    if (EndOfWritingAction(app) && held) app.view.Notice(G("下载失败，可能视频未加载完成，请稍后再试"));
    return;
  }
  const int selected = window.SelectedIndex();
  // The entry's 1-based position tells several captures of one post apart;
  // a single capture is saved under the title alone.
  const std::string number = window.EntryCount(CaptureList::Names) >= 2
                                 ? text::numberToText(static_cast<long long>(selected + 1))
                                 : std::string();
  const std::string source = window.Entry(CaptureList::Paths, selected);
  const std::string extension = text::right(window.Entry(CaptureList::Names, selected), 4);
  // The title comes from the service: it goes through the safe-name rule, so
  // a backslash or a ".." in it cannot place the copy outside 视频.
  const std::string named = st.g_videoDir + kVideoFolder + "\\" + SafeName(st.g_videoTitle, number + extension);
  held->records.Open(held->path);
  BackupRecord* record = held->records.For(named);
  const std::string target = OwnFileOfVideo(record, named, st.g_videoUrl);
  const bool copied = files::CopyFile(source, target);
  if (copied && record) record->NoteWhole(target, item_kind::kVideo, st.g_videoUrl, st.g_videoUrl);
  app.view.Notice(copied ? G("下载成功") : G("下载失败，可能视频未加载完成，请稍后再试"));
}

}  // namespace qz::video
