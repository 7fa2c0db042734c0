/*
 * Gathers what every short-post and board action uses around a walk. SpaceToRead checks the input
 * before any request. ServicePages and BusyPause give the walk its fetch and its wait, and
 * ActionWalkLimits its bounds. WalkStopText and NoteWalkLoss turn the way a walk ended into a
 * notice and a count in the report. Every fetch and pause checks app.Cancelled, so a stopped
 * action ends at the walk's next step.
 */
#include "mood/mood_start.h"

#include <chrono>

#include "platform/gbk.h"
#include "session/local_time.h"
#include "session/pacer.h"
#include "session/service_client.h"
#include "shell/download_start.h"
#include "shell/service_get.h"
#include "web/text_ops.h"

namespace qz::mood {

std::string SpaceToRead(AppContext& app) {
  const std::string qq = app.view.EditText(EditBox::QQ);
  // A box holding only spaces counts as empty. The checks run in order, and the first to fail ends
  // the call. The number is returned as typed.
  if (text::removeSpaces(qq).empty()) {
    app.view.Notice(G("请输入QQ号码！"));
    return {};
  }
  if (!TypedTextsAreExact(app)) return {};
  if (app.session.empty()) {
    app.view.Notice(G("说说和留言板只有登录后才能读取，请先登录"));
    return {};
  }
  return qq;
}

PageFetch ServicePages(AppContext& app, std::function<std::string(long long, int)> path) {
  // app is captured by reference, so the returned fetch must not outlive the action's context.
  return [&app, path = std::move(path)](long long offset, int size) -> std::optional<std::string> {
    if (app.Cancelled()) return std::nullopt;
    ServiceAnswer answer = ServiceGet(app, Host::UserProxy, path(offset, size));
    // Cancellation is checked again after the request, so an answer that arrives after a stop is
    // thrown away. An incomplete answer also gives nothing.
    if (app.Cancelled() || !answer.Whole()) return std::nullopt;
    return std::move(answer.body);
  };
}

std::function<void(int)> BusyPause(AppContext& app) {
  return [&app](int attempt) {
    // Attempt 1 waits kFirstBusyPauseMs, and attempt 3 shifts by 2, four times as long. An attempt
    // of 0 or less waits like attempt 1.
    const int shift = attempt > 1 ? attempt - 1 : 0;
    SleepUnlessCancelled(std::chrono::milliseconds(kFirstBusyPauseMs << shift), [&app] { return app.Cancelled(); });
  };
}

WalkLimits ActionWalkLimits(int pageSize) {
  WalkLimits limits;
  limits.pageSize = pageSize;
  // Caps every walk at 10000 pages, whatever the service returns.
  limits.maxPages = 10000;
  limits.busyRetries = kBusyRetries;
  return limits;
}

std::string WalkStopText(WalkEnd end, const AnswerStatus& last, const std::string& what) {
  switch (end) {
    case WalkEnd::Complete:
      return {};
    case WalkEnd::Busy:
      return G("服务器繁忙（") + last.message + G("），") + what + G("没有读完");
    case WalkEnd::SignedOut:
      return G("登录已失效，") + what + G("没有读完，请重新登录");
    case WalkEnd::NotPermitted:
      return G("没有权限查看该空间的") + what + G("（") + text::numberToText(last.code) + G("）");
    case WalkEnd::Malformed:
      return G("服务器的回答无法读取，") + what + G("没有读完");
    case WalkEnd::NoAnswer:
      return G("无法连接到服务器，") + what + G("没有读完");
    // A list that repeats and one that hits the page cap get the same words.
    case WalkEnd::Repeating:
    case WalkEnd::PageLimit:
      return G("服务器一直返回同样的") + what + G("，列表没有读完");
  }
  // Reached only for a value outside the listed enumerators.
  return {};
}

void NoteWalkLoss(AppContext& app, WalkEnd end) {
  if (end != WalkEnd::Complete && end != WalkEnd::NotPermitted) ++app.report.listingPagesLost;
}

// Zero or a negative time gives empty text rather than a date.
std::string MoodTimeText(long long seconds) { return seconds > 0 ? ServiceTimeText(seconds) : std::string{}; }

}  // namespace qz::mood
