/*
 * Sends one GET of the signed-in interface as a one-item TransferQueue and retries Busy answers
 * after doubling pauses. A SignedOut answer, or one still Busy after the retries, stops the action
 * with a single error box.
 */
#include "shell/service_get.h"

#include <chrono>
#include <functional>

#include "platform/gbk.h"
#include "web/transfer_queue.h"

namespace qz {

namespace {

void StopForService(AppContext& app, ServiceOutcome outcome) {
  // A second stop in the same action shows no further box.
  if (app.report.stoppedByService) return;
  app.report.stoppedByService = true;
  if (outcome == ServiceOutcome::SignedOut) app.report.sessionEnded = true;
  app.view.ErrorBox(outcome == ServiceOutcome::SignedOut ? SignedOutNotice() : BusyNotice(), G("错误"));
}

}  // namespace

ServiceAnswer ServiceGet(AppContext& app, Host host, std::string_view pathAndQuery) {
  const std::function<bool()> cancelled = [&app] { return app.Cancelled(); };
  Transfer request{app.hosts.Url(host, pathAndQuery), {}, SessionCookieHeader(app.session, app.hosts, host)};
  ServiceAnswer answer;
  for (int attempt = 0; attempt <= kBusyRetries; ++attempt) {
    // The pause doubles on each retry, starting from kFirstBusyPauseMs; a cancel during it returns
    // the previous Busy answer without stopping the action.
    if (attempt > 0 && !SleepUnlessCancelled(std::chrono::milliseconds(kFirstBusyPauseMs << (attempt - 1)), cancelled))
      return answer;
    if (!app.pacer.Wait(app.http.options().pace, cancelled)) return answer;
    TransferQueue one(app.http, {request});
    HttpResult result = one.Take(0);
    answer.outcome = ClassifyAnswer(result);
    answer.status = result.requested ? result.status : 0;
    answer.body = std::move(result.body);
    if (answer.outcome != ServiceOutcome::Busy) break;
  }
  if (answer.outcome == ServiceOutcome::SignedOut || answer.outcome == ServiceOutcome::Busy)
    StopForService(app, answer.outcome);
  return answer;
}

}  // namespace qz
