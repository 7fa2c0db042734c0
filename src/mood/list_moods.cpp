/*
 * Fills the moods list box with a space's short posts, then shows one notice with the count, the
 * service's total when it differs, and why the walk stopped.
 */
#include "mood/list_moods.h"

#include "mood/mood_requests.h"
#include "mood/mood_rows.h"
#include "mood/mood_start.h"
#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz::mood {

void ListMoods(AppContext& app) {
  app.view.ServePendingMessages();
  app.lists.moods.DeleteAllRows();
  const std::string qq = SpaceToRead(app);
  if (qq.empty()) return;
  const uint32_t token = RequestToken(app.session);
  static const std::string kReading = G("正在读取说说列表");
  int pages = 0;
  const PageFetch fetch = ServicePages(app, [&](long long pos, int num) {
    app.view.Progress(kReading, pages++, 0);
    return MoodListPath(qq, pos, num, token);
  });
  const WalkResult<MoodPost> walk = WalkMoods(fetch, ActionWalkLimits(kMoodsPerPage), BusyPause(app));
  // Any cancel ends here, including one the service made, since listing saves nothing.
  if (app.Cancelled()) return;
  NoteWalkLoss(app, walk.end);
  for (const MoodPost& post : walk.records) AppendMoodRow(app.lists.moods, post);
  static const std::string kWhat = G("说说");
  const std::string stop = WalkStopText(walk.end, walk.lastStatus, kWhat);
  // NotPermitted shows only its reason even when earlier pages brought posts, so a closed list
  // never gets a count.
  if (walk.end == WalkEnd::NotPermitted || (walk.records.empty() && !stop.empty())) {
    app.view.Notice(stop);
    return;
  }
  std::string notice =
      G("该QQ总共有 ") + text::numberToText(static_cast<long long>(walk.records.size())) + G(" 条说说");
  if (walk.TotalDiffers())
    notice += G("\r\n服务器说共有 ") + text::numberToText(walk.serviceTotal) + G(" 条（其中有的不对访客公开）");
  if (!stop.empty()) notice += G("\r\n") + stop;
  app.view.Notice(notice);
}

}  // namespace qz::mood
