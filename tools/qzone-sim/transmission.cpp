/*
 * Turns the site's normal reply into a plan for sending it, after applying at most one fault rule.
 * The switch handles only the faults that change status, headers, body or pacing. Every other mode
 * leaves the reply as it is here. Content-Length and the count of bytes sent are set last, from
 * the final body, and then cut short for the partial-send faults.
 */
#include "transmission.h"

#include <mutex>
#include <random>

namespace qzsim {
namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// A fresh seed per answer: random bytes differ from one request to the next.
std::string random_seed() {
  // One engine is shared by all calls, seeded once, and the lock keeps concurrent callers from
  // using it at the same time.
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  std::lock_guard lock(mutex);
  return "random:" + std::to_string(engine());
}

}  // namespace

Transmission plan_transmission(Reply normal, const std::optional<FaultRule> &fault, const std::string &host,
                               const std::string &target) {
  Transmission t{normal.status,
                 normal.content_type,
                 normal.location,
                 std::move(normal.set_cookies),
                 std::move(normal.body),
                 0,
                 0,
                 0,
                 0};
  if (fault) {
    switch (fault->mode) {
      case FaultMode::Status: {
        // The fault's argument is the status code to answer with, and the error reply replaces
        // status, type and body. The cookies are dropped so that an error sets none.
        Reply e = error_reply(static_cast<int>(fault->arg));
        t.set_cookies.clear();
        t.status = e.status;
        t.content_type = e.content_type;
        t.body = std::move(e.body);
        break;
      }
      case FaultMode::RedirectLoop:
        t.status = 302;
        t.set_cookies.clear();
        // Points the redirect at the request's own address, so a client that follows it keeps
        // getting the same 302.
        t.location = "http://" + host + target;
        t.content_type = "text/html; charset=gb2312";
        t.body = Body::text("<html><body>302 Found</body></html>\n");
        break;
      case FaultMode::Huge:
        // The argument counts megabytes. For example, 3 gives a generated body of 3 × 1048576 =
        // 3145728 bytes.
        t.body = Body::generated(target, fault->arg * kMegabyte);
        break;
      case FaultMode::ZeroByte:
        // The NUL byte goes in at the middle of the body, which grows by one byte.
        t.body.insert_byte(t.body.size() / 2, '\0');
        break;
      case FaultMode::HalfGbk:
        // Appends one byte at the end of the body.
        t.body.append("\xB0");
        break;
      case FaultMode::Random:
        t.body = Body::noise(random_seed(), fault->arg);
        break;
      case FaultMode::Empty:
        t.body = Body();
        break;
      case FaultMode::Drip:
        t.drip_ms = fault->arg;
        break;
      case FaultMode::Trickle:
        t.trickle_bps = fault->arg;
        break;
      // These modes are carried out elsewhere, or in the lines after the switch, so the reply
      // passes through unchanged.
      case FaultMode::ResetBefore:
      case FaultMode::ResetMid:
      case FaultMode::Short:
      case FaultMode::Latency:
      case FaultMode::Mangle:
      case FaultMode::Endless:
      case FaultMode::Stuck:
      case FaultMode::GzipBomb:
      case FaultMode::GzipCut:
      case FaultMode::TwoLengths:
      case FaultMode::NoHeaders:
      case FaultMode::Silent:
      case FaultMode::SignedOut:
      case FaultMode::SignInRedirect:
      case FaultMode::Busy:
      case FaultMode::Crowded:
      case FaultMode::DeepComment:
      case FaultMode::LongComment:
        break;
    }
  }
  // This runs after the switch so that both counts match any body the fault replaced or resized.
  t.announced = t.sent = t.body.size();
  // For a 100-byte body, announced stays 100 and sent becomes 50.
  if (fault && fault->mode == FaultMode::ResetMid) t.sent = t.announced / 2;
  // For a 100-byte body, announced becomes 201 while all 100 bytes are sent.
  if (fault && fault->mode == FaultMode::Short) t.announced = 2 * t.sent + 1;
  return t;
}

}  // namespace qzsim
