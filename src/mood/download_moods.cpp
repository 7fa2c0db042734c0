#include "mood/download_moods.h"

#include <algorithm>
#include <map>
#include <set>

#include "mood/kept_archive.h"
#include "mood/mood_archive.h"
#include "mood/mood_html.h"
#include "mood/mood_requests.h"
#include "mood/mood_rows.h"
#include "mood/mood_start.h"
#include "mood/whole_post.h"
#include "platform/gbk.h"
#include "record/media_plan.h"
#include "shell/download_start.h"
#include "shell/media_turn.h"
#include "shell/root_files.h"
#include "web/file_downloads.h"
#include "web/text_ops.h"

namespace qz::mood {

namespace {

constexpr int kPictureTries = 3;

// Whether the user stopped the action (the service's stops still save what
// the run got, so the next run goes on from there).
bool StoppedByUser(const AppContext& app) { return app.Cancelled() && !app.report.stoppedByService; }

bool IsMoodArchive(const std::string& text) { return ReadMoodArchive(text).has_value(); }

// The listed posts, each whole where the archive holds it whole with the
// same counts, else as listed; then the archive's posts the list no longer
// shows (deleted since, or past where the list stopped), newest first.
MoodArchive Merge(const std::string& qq, std::vector<MoodPost> listed, const MoodArchive& kept) {
  MoodArchive merged;
  merged.qq = qq;
  std::set<std::string> seen;
  for (MoodPost& post : listed) {
    seen.insert(post.tid);
    const SavedMood* old = kept.Find(post.tid);
    if (old && old->whole && old->post.commentTotal == post.commentTotal &&
        old->post.pictureTotal == post.pictureTotal) {
      merged.posts.push_back(*old);
      continue;
    }
    SavedMood saved;
    saved.whole = !NeedsMore(post);
    saved.post = std::move(post);
    if (old) saved.files = old->files;
    merged.posts.push_back(std::move(saved));
  }
  for (const SavedMood& old : kept.posts)
    if (seen.insert(old.post.tid).second) merged.posts.push_back(old);
  std::stable_sort(merged.posts.begin(), merged.posts.end(),
                   [](const SavedMood& a, const SavedMood& b) { return a.post.time > b.post.time; });
  return merged;
}

struct PictureJob {
  size_t post, index;
  bool video;
  std::string relative, path, url;
};

// The file entry a job fills in.
std::string& FileOf(MoodArchive& archive, const PictureJob& job) {
  SavedMood& saved = archive.posts[job.post];
  return (job.video ? saved.videoFiles : saved.files)[job.index];
}

// What the media pass could not save.
struct MediaLost {
  int pictures = 0, videos = 0;
  int all() const { return pictures + videos; }
};

// Saves every picture and video of every post; fills each post's files.
MediaLost SavePictures(AppContext& app, HeldRoot& held, const std::string& folder, MoodArchive& archive) {
  static const std::string kDownloading = G("正在下载说说图片");
  std::vector<PictureJob> jobs;
  for (size_t p = 0; p < archive.posts.size(); ++p) {
    SavedMood& saved = archive.posts[p];
    saved.files.resize(saved.post.pictures.size());
    saved.videoFiles.resize(saved.post.videos.size());
    for (size_t i = 0; i < saved.post.pictures.size(); ++i) {
      if (saved.post.pictures[i].empty()) continue;
      const std::string relative = MoodPictureFile(saved.post.tid, i);
      jobs.push_back({p, i, false, relative, BelowFolder(folder, relative), saved.post.pictures[i]});
    }
    for (size_t i = 0; i < saved.post.videos.size(); ++i) {
      if (saved.post.videos[i].empty()) continue;
      const std::string relative = MoodVideoFile(saved.post.tid, i);
      jobs.push_back({p, i, true, relative, BelowFolder(folder, relative), saved.post.videos[i]});
    }
  }
  MediaLost lost;
  if (jobs.empty()) return lost;
  // A folder that cannot be entered (a link there, no room) costs its own
  // files only.
  bool anyPicture = false, anyVideo = false;
  for (const PictureJob& job : jobs) (job.video ? anyVideo : anyPicture) = true;
  const bool picturesOk = !anyPicture || EnterRootFolder(app, BelowFolder(folder, G("图片")));
  const bool videosOk = !anyVideo || EnterRootFolder(app, BelowFolder(folder, G("视频")));
  const auto folderOk = [&](const PictureJob& job) { return job.video ? videosOk : picturesOk; };
  std::vector<MediaItem> items;
  for (const PictureJob& job : jobs)
    items.push_back({folderOk(job) ? std::optional<std::string_view>(job.url) : std::nullopt, job.path});
  MediaPlan plan = PlanMediaFetch(held.records, app.mediaFetch, items);
  FileDownloads downloads(app.http, held.path, std::move(plan.urls), plan.wholeCopies);
  plan.wholeCopies = {};
  const int total = static_cast<int>(jobs.size());
  for (size_t k = 0; k < jobs.size(); ++k) {
    if (app.Cancelled()) return lost;
    app.view.Progress(kDownloading, static_cast<int>(k), total);
    const PictureJob& job = jobs[k];
    std::string& file = FileOf(archive, job);
    int& lostOfKind = job.video ? lost.videos : lost.pictures;
    if (!folderOk(job)) {
      file.clear();
      ++lostOfKind;
      continue;
    }
    if (plan.held[k]) {
      file = job.relative;
      continue;
    }
    if (plan.leftAlone[k]) {
      if (!files::IsPlainFile(job.path)) file.clear();
      continue;
    }
    HttpResult result = downloads.Take(k);
    for (int tried = 1; !CameWhole(result) && tried < kPictureTries && !app.Cancelled(); ++tried)
      result = downloads.Retry();
    if (app.Cancelled()) return lost;
    const bool whole = CameWhole(result);
    const FileDownloads::Saved saved = downloads.SaveTo(job.path, whole);
    if (saved == FileDownloads::Saved::Failed) NoteWriteFailure(app, job.path);
    RecordMediaTurn(held.records.For(job.path), job.path, job.video ? item_kind::kMoodVideo : item_kind::kMoodPicture,
                    job.url, saved, whole);
    const bool ok = whole && (saved == FileDownloads::Saved::Written || saved == FileDownloads::Saved::Held);
    if (!ok) ++lostOfKind;
    // A file that did not come is linked only where an earlier copy stands.
    file = ok || (saved == FileDownloads::Saved::KeptOld && files::IsPlainFile(job.path)) ? job.relative : "";
  }
  app.view.Progress(kDownloading, total, total);
  return lost;
}

// Writes 说说.json, a page per month and the index.
void WriteFolder(AppContext& app, const std::string& folder, const MoodArchive& archive) {
  SaveRootFile(app, BelowFolder(folder, G("说说.json")), MoodArchiveJson(archive));
  std::map<std::string, std::vector<const SavedMood*>, std::greater<>> months;
  for (const SavedMood& saved : archive.posts) months[MonthOf(saved.post.time)].push_back(&saved);
  std::vector<std::pair<std::string, int>> index;
  for (const auto& [month, posts] : months) {
    SaveRootFile(app, BelowFolder(folder, month + ".html"), MoodMonthPage(archive.qq, month, posts));
    index.emplace_back(month, static_cast<int>(posts.size()));
  }
  SaveRootFile(app, BelowFolder(folder, "index.html"), MoodIndexPage(archive.qq, index));
}

std::string Count(size_t n) { return text::numberToText(static_cast<long long>(n)); }

}  // namespace

void DownloadMoods(AppContext& app) {
  app.view.ServePendingMessages();
  app.lists.moods.DeleteAllRows();
  const std::string qq = SpaceToRead(app);
  if (qq.empty()) return;
  // The root is held before anything is asked: what the run gets is saved
  // even when the service stops it part way.
  std::optional<HeldRoot> held = OpenDownloadRoot(app);
  if (!held) return;
  const uint32_t token = RequestToken(app.session);
  static const std::string kReading = G("正在读取说说列表");
  static const std::string kWhat = G("说说");
  int pages = 0;
  const PageFetch fetch = ServicePages(app, [&](long long pos, int num) {
    app.view.Progress(kReading, pages++, 0);
    return MoodListPath(qq, pos, num, token);
  });
  WalkResult<MoodPost> walk = WalkMoods(fetch, ActionWalkLimits(kMoodsPerPage), BusyPause(app));
  if (StoppedByUser(app)) return;
  NoteWalkLoss(app, walk.end);
  for (const MoodPost& post : walk.records) AppendMoodRow(app.lists.moods, post);
  const std::string walkStop = WalkStopText(walk.end, walk.lastStatus, kWhat);
  if (walk.records.empty() && !walkStop.empty()) {
    // Nothing to save: the space is closed, or nothing came at all.
    if (!app.report.stoppedByService) app.view.Notice(walkStop);
    return;
  }

  const std::string folder = held->path + "\\" + kWhat;
  if (!EnterRootFolder(app, folder)) {
    EndOfWritingAction(app);
    return;
  }
  bool keptAside = false;
  const std::optional<std::string> keptText =
      ReadKeptFile(BelowFolder(folder, G("说说.json")), IsMoodArchive, keptAside);
  const MoodArchive kept = keptText ? *ReadMoodArchive(*keptText) : MoodArchive{};
  const size_t listed = walk.records.size();
  const bool totalDiffers = walk.TotalDiffers();
  MoodArchive archive = Merge(qq, std::move(walk.records), kept);

  // Each post not held whole is asked for what the list left out, until the
  // service says it is busy (then the rest waits for the next run).
  static const std::string kWhole = G("正在读取说说全文和评论");
  bool busy = walk.end == WalkEnd::Busy;
  std::vector<size_t> lacking;
  for (size_t i = 0; i < archive.posts.size(); ++i)
    if (!archive.posts[i].whole) lacking.push_back(i);
  int asked = 0;
  for (size_t i : lacking) {
    if (busy || app.Cancelled()) break;
    app.view.Progress(kWhole, asked++, static_cast<int>(lacking.size()));
    SavedMood& saved = archive.posts[i];
    const WholeOutcome outcome = MakeWhole(app, qq, saved.post);
    if (outcome == WholeOutcome::Busy) busy = true;
    saved.whole = outcome == WholeOutcome::Whole;
  }
  if (StoppedByUser(app)) return;

  const MediaLost mediaLost = app.Cancelled() ? MediaLost{} : SavePictures(app, *held, folder, archive);
  if (StoppedByUser(app)) return;
  WriteFolder(app, folder, archive);
  held->records.Commit();

  size_t whole = 0, pictures = 0, videos = 0;
  for (const SavedMood& saved : archive.posts) {
    whole += saved.whole ? 1 : 0;
    for (const std::string& file : saved.files) pictures += file.empty() ? 0 : 1;
    for (const std::string& file : saved.videoFiles) videos += file.empty() ? 0 : 1;
  }
  std::string summary = G("共 ") + Count(archive.posts.size()) + G(" 条说说，") + Count(whole) + G(" 条完整，") +
                        Count(pictures) + G(" 张图片");
  if (videos > 0) summary += G("，") + Count(videos) + G(" 个视频");
  if (archive.posts.size() > listed)
    summary += G("\r\n其中 ") + Count(archive.posts.size() - listed) + G(" 条是以前保存、这次列表中没有的");
  if (keptAside) summary += G("\r\n原有的说说.json无法读取，已保留为说说.json.unreadable");
  if (app.report.stoppedByService || busy) {
    // The service's own notice has been shown (or the busy answer is named
    // here); this one says how far the backup got.
    app.view.Notice((busy ? G("服务器繁忙，说说没有下载完\r\n") : G("说说没有下载完\r\n")) + summary +
                    G("\r\n请稍后再次下载说说，会从这里继续"));
    return;
  }
  // Pictures lost to a write failure are counted by the error box; posts
  // not read whole are not saved whole either.
  app.report.notSaved += std::max(0, mediaLost.all() - app.report.writeFailures);
  app.report.notSaved += static_cast<int>(archive.posts.size() - whole);
  if (!EndOfWritingAction(app)) return;
  std::string notice = G("说说下载完成\r\n") + summary;
  if (mediaLost.pictures > 0)
    notice += G("\r\n其中 ") + Count(static_cast<size_t>(mediaLost.pictures)) + G(" 张图片下载失败");
  if (mediaLost.videos > 0)
    notice += G("\r\n其中 ") + Count(static_cast<size_t>(mediaLost.videos)) + G(" 个视频下载失败");
  if (whole < archive.posts.size())
    notice += G("\r\n有 ") + Count(archive.posts.size() - whole) + G(" 条说说没有读全，再次下载会补上");
  if (!walkStop.empty()) notice += G("\r\n") + walkStop;
  if (totalDiffers)
    notice += G("\r\n服务器说共有 ") + text::numberToText(walk.serviceTotal) + G(" 条（其中有的不对访客公开）");
  app.view.Notice(notice);
  app.view.ShellOpen(folder);
}

}  // namespace qz::mood
