#pragma once
// One request of the service's signed-in interface for the running action:
// it carries the session's cookies, is paced (HttpOptions::pace a second at
// most) and follows no redirect. A busy answer (HTTP 429 or 503, or the
// service's busy code) is retried after a growing pause; a signed-out answer
// (a redirect, 401, 403, or the service's not-signed-in code) stops the
// running action with one error notice.

#include <string_view>

#include "session/service_client.h"
#include "shell/app_context.h"

namespace qz {

// One GET of the signed-in interface for `app`'s session. On SignedOut, or
// Busy after every retry, the action is stopped (app.report.stoppedByService)
// and its one error notice shown; on Failed the caller counts its loss.
ServiceAnswer ServiceGet(AppContext& app, Host host, std::string_view pathAndQuery);

}  // namespace qz
