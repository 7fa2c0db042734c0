#include "session/service_client.h"

#include "platform/gbk.h"

namespace qz {

namespace {

// The codes the interface answers in its JSON when the visitor is not
// signed in, and when it is asked too often.
constexpr long kSignedOutCodes[] = {-3000};
constexpr long kBusyCodes[] = {-5008, -10000};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string SignedOutNotice() { return G("登录已失效，请重新登录"); }
std::string BusyNotice() { return G("服务器繁忙，请稍后再试"); }

std::string_view JsonOfAnswer(std::string_view body) {
  size_t start = 0;
  while (start < body.size() && IsSpace(body[start])) ++start;
  body.remove_prefix(start);
  if (body.empty() || body.front() == '{' || body.front() == '[') return body;
  const size_t open = body.find('(');
  const size_t close = body.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) return body;
  return body.substr(open + 1, close - open - 1);
}

bool AnswerCode(std::string_view body, long& code) {
  const std::string_view json = JsonOfAnswer(body);
  // The code is a member of the outer object; it is looked for near the
  // start only, so a text inside the data that reads "code": is not taken.
  const std::string_view head = json.substr(0, 256);
  const size_t key = head.find("\"code\"");
  if (key == std::string_view::npos) return false;
  size_t i = key + 6;
  while (i < json.size() && IsSpace(json[i])) ++i;
  if (i >= json.size() || json[i] != ':') return false;
  ++i;
  while (i < json.size() && IsSpace(json[i])) ++i;
  bool negative = false;
  if (i < json.size() && json[i] == '-') {
    negative = true;
    ++i;
  }
  long n = 0;
  size_t digits = 0;
  for (; i < json.size() && json[i] >= '0' && json[i] <= '9' && digits < 12; ++i, ++digits)
    n = n * 10 + (json[i] - '0');
  if (digits == 0) return false;
  code = negative ? -n : n;
  return true;
}

ServiceOutcome ClassifyAnswer(const HttpResult& result) {
  if (!result.requested || result.status == 0) return ServiceOutcome::Failed;
  const long status = result.status;
  // A signed-out visitor is sent to the sign-in page, or refused.
  if ((status >= 300 && status < 400) || status == 401 || status == 403) return ServiceOutcome::SignedOut;
  if (status == 429 || status == 503) return ServiceOutcome::Busy;
  long code = 0;
  if (result.complete && AnswerCode(result.body, code)) {
    for (long c : kSignedOutCodes)
      if (code == c) return ServiceOutcome::SignedOut;
    for (long c : kBusyCodes)
      if (code == c) return ServiceOutcome::Busy;
  }
  return CameWhole(result) ? ServiceOutcome::Answered : ServiceOutcome::Failed;
}

std::string SessionCookieHeader(const Session& session, const ServiceHosts& hosts, Host host) {
  std::string header = session.CookieHeader(ServiceHosts::RealHostName(host));
  const std::string overrideHost = hosts.OverrideHostName();
  if (overrideHost.empty()) return header;
  // A cookie that matches both hosts goes once.
  Session onlyOverride;
  const std::string realHost = ServiceHosts::RealHostName(host);
  for (const Cookie& c : session.cookies) {
    Session one;
    one.cookies.push_back(c);
    if (one.CookieHeader(realHost).empty()) onlyOverride.cookies.push_back(c);
  }
  const std::string more = onlyOverride.CookieHeader(overrideHost);
  if (!more.empty()) header += (header.empty() ? "" : "; ") + more;
  return header;
}

bool HoldsServiceCookies(const Session& session, const ServiceHosts& hosts) {
  // Every request of the signed-in interface goes through the proxy host.
  return !SessionCookieHeader(session, hosts, Host::UserProxy).empty();
}

}  // namespace qz
