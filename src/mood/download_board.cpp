/*
 * Downloads a space's message board. The walk reads every page through WalkBoard, and the messages
 * are merged with those kept in a 留言板.json from an earlier run. The merge is written below the
 * held download root both as that JSON archive and as 留言板.html. The order of steps matters: the
 * root is held before any request, the kept file is read only after the walk, and the closing
 * notice differs for a run the service stopped, a busy end and a finished run.
 */
#include "mood/download_board.h"

#include <algorithm>
#include <set>

#include "mood/kept_archive.h"
#include "mood/mood_archive.h"
#include "mood/mood_html.h"
#include "mood/mood_requests.h"
#include "mood/mood_start.h"
#include "platform/gbk.h"
#include "shell/download_start.h"
#include "shell/root_files.h"
#include "web/text_ops.h"

namespace qz::mood {

namespace {

// Serves as the readability test for ReadKeptFile, so a kept file that does not parse as a board
// archive is set aside rather than merged.
bool IsBoardArchive(const std::string& text) { return ReadBoardArchive(text).has_value(); }

// The messages the board shows now, then those an earlier run saved that it
// no longer shows (deleted since, or past where the walk stopped), newest
// first.
BoardArchive Merge(const std::string& qq, std::string note, std::vector<BoardMessage> listed,
                   const BoardArchive& kept) {
  BoardArchive merged;
  merged.qq = qq;
  // A note from this run wins; an empty one falls back to the kept note, so a run that read none
  // does not blank it.
  merged.note = note.empty() ? kept.note : std::move(note);
  std::set<std::string> seen;
  for (BoardMessage& m : listed) {
    seen.insert(m.id);
    merged.messages.push_back(std::move(m));
  }
  for (const BoardMessage& m : kept.messages)
    if (seen.insert(m.id).second) merged.messages.push_back(m);
  // stable_sort keeps equal times in merged order, so listed messages stay ahead of kept ones with
  // the same time; messages with time 0 sort last.
  std::stable_sort(merged.messages.begin(), merged.messages.end(),
                   [](const BoardMessage& a, const BoardMessage& b) { return a.time > b.time; });
  return merged;
}

std::string Count(size_t n) { return text::numberToText(static_cast<long long>(n)); }

}  // namespace

void DownloadBoard(AppContext& app) {
  app.view.ServePendingMessages();
  const std::string qq = SpaceToRead(app);
  if (qq.empty()) return;
  // The root is held before anything is asked: what the run gets is saved
  // even when the service stops it part way.
  std::optional<HeldRoot> held = OpenDownloadRoot(app);
  if (!held) return;
  const uint32_t token = RequestToken(app.session);
  const std::string self = app.session.Uin();
  static const std::string kReading = G("正在读取留言板");
  static const std::string kWhat = G("留言");
  int pages = 0;
  const PageFetch fetch = ServicePages(app, [&](long long start, int num) {
    app.view.Progress(kReading, pages++, 0);
    return BoardPath(qq, self, start, num, token);
  });
  std::string note;
  WalkResult<BoardMessage> walk = WalkBoard(fetch, ActionWalkLimits(kBoardPerPage), BusyPause(app), &note);
  // A user's cancel ends here with nothing written, but a stop the service made goes on so that
  // what the walk got is still saved.
  if (app.Cancelled() && !app.report.stoppedByService) return;
  NoteWalkLoss(app, walk.end);
  const std::string walkStop = WalkStopText(walk.end, walk.lastStatus, kWhat);
  // With no records there is nothing to merge, so only the walk's reason is shown, and not even
  // that when the service stopped the run.
  if (walk.records.empty() && !walkStop.empty()) {
    if (!app.report.stoppedByService) app.view.Notice(walkStop);
    return;
  }

  const std::string jsonPath = held->path + "\\" + G("留言板.json");
  bool keptAside = false;
  const std::optional<std::string> keptText = ReadKeptFile(jsonPath, IsBoardArchive, keptAside);
  // ReadKeptFile returns text only after IsBoardArchive accepted it, so dereferencing this second
  // parse holds.
  const BoardArchive kept = keptText ? *ReadBoardArchive(*keptText) : BoardArchive{};
  // Counted before the records move into Merge; the summary uses it for the messages only the kept
  // file had, e.g. 30 merged against 25 listed gives 5.
  const size_t listed = walk.records.size();
  const bool totalDiffers = walk.TotalDiffers();
  const BoardArchive archive = Merge(qq, std::move(note), std::move(walk.records), kept);
  SaveRootFile(app, jsonPath, BoardArchiveJson(archive));
  SaveRootFile(app, held->path + "\\" + G("留言板.html"), BoardHtmlPage(archive));

  std::string summary = G("共 ") + Count(archive.messages.size()) + G(" 条留言");
  if (archive.messages.size() > listed)
    summary += G("\r\n其中 ") + Count(archive.messages.size() - listed) + G(" 条是以前保存、这次留言板上没有的");
  if (keptAside) summary += G("\r\n原有的留言板.json无法读取，已保留为留言板.json.unreadable");
  // An unfinished run has already saved its merge, so the notice says a later download continues,
  // and EndOfWritingAction is skipped.
  if (app.report.stoppedByService || walk.end == WalkEnd::Busy) {
    app.view.Notice((walk.end == WalkEnd::Busy ? G("服务器繁忙，留言板没有下载完\r\n") : G("留言板没有下载完\r\n")) +
                    summary + G("\r\n请稍后再次下载留言板，会从这里继续"));
    return;
  }
  if (!EndOfWritingAction(app)) return;
  std::string notice = G("留言板下载完成\r\n") + summary;
  if (!walkStop.empty()) notice += G("\r\n") + walkStop;
  if (totalDiffers)
    notice += G("\r\n服务器说共有 ") + text::numberToText(walk.serviceTotal) + G(" 条（其中有的不对访客公开）");
  app.view.Notice(notice);
}

}  // namespace qz::mood
