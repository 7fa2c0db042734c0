#pragma once
// How requests to the service's signed-in interface are made and read: the
// Cookie header each carries, and what an answer means (whole, failed,
// signed out, busy). The request itself, paced and retried for an action, is
// ServiceGet (shell/service_get.h). The cookie values go into the request
// header only: never into a message, a log or a file.

#include <string>
#include <string_view>

#include "session/session.h"
#include "web/http_client.h"
#include "web/service_hosts.h"

namespace qz {

enum class ServiceOutcome {
  Answered,   // the whole answer, neither signed-out nor busy
  Failed,     // the transfer broke off or the service answered an error
  SignedOut,  // the session is not (or no longer) signed in
  Busy,       // the service asks the visitor to slow down
};

struct ServiceAnswer {
  ServiceOutcome outcome = ServiceOutcome::Failed;
  std::string body;  // the bytes received, whatever the outcome
  long status = 0;   // the last answer's HTTP status; 0 when nothing was answered
  bool Whole() const { return outcome == ServiceOutcome::Answered; }
};

// Tries after the first when the service keeps answering busy, and the pause
// before the first of them; each pause doubles the one before.
inline constexpr int kBusyRetries = 3;
inline constexpr int kFirstBusyPauseMs = 1000;

// The notice of an action stopped because the session is no longer signed in.
std::string SignedOutNotice();  // GBK
// The notice of an action stopped because the service stayed busy.
std::string BusyNotice();  // GBK

// The JSON text of an answer: the body itself, or what a script callback
// ("name({...});") wraps.
std::string_view JsonOfAnswer(std::string_view body);
// The answer's "code" member, when its JSON carries one at its start.
bool AnswerCode(std::string_view body, long& code);

// What a result of the signed-in interface means.
ServiceOutcome ClassifyAnswer(const HttpResult& result);

// The Cookie header for a request to entry `host`: the session's cookies for
// the entry's real host, and, when the service is redirected (QZDL_SERVICE),
// those set for the redirection's own host.
std::string SessionCookieHeader(const Session& session, const ServiceHosts& hosts, Host host);

// Whether any cookie of `session` goes with the requests of the signed-in
// interface: a cookies file exported for other sites only holds none.
bool HoldsServiceCookies(const Session& session, const ServiceHosts& hosts);

}  // namespace qz
