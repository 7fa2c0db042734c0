#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace qzsim {

enum class FaultMode {
  Status,          // status:CODE    answer CODE with a small error page
  RedirectLoop,    // redirect-loop  302 to the same address, forever
  ResetBefore,     // reset-before   close the connection without any answer
  ResetMid,        // reset-mid      full Content-Length, half the body, then close
  Short,           // short          Content-Length larger than the body sent, then close
  Drip,            // drip:MS        one byte every MS ms (gives up after 60 s or on disconnect)
  Trickle,         // trickle:BPS    the body at BPS bytes a second (gives up after 60 s or on disconnect)
  Huge,            // huge:MB        an MB-megabyte body, streamed (default 200)
  ZeroByte,        // zero-byte      the normal body with a zero byte inserted in the middle
  HalfGbk,         // half-gbk       the normal body and a trailing GBK lead byte 0xB0
  Random,          // random:N       N random bytes (default 1024)
  Empty,           // empty          status 200, empty body
  Latency,         // latency:MS     wait MS ms, then the normal answer
  Mangle,          // mangle         the page's records with markers removed or out of order
  Endless,         // endless        listings with new records on every page (see PageContext)
  Stuck,           // stuck          listings that bring the first page for any offset
  GzipBomb,        // gzip-bomb:MB   gzip-encoded MB MiB of zero bytes, sent unasked (default 1024)
  GzipCut,         // gzip-cut       the gzip-encoded body cut in half, Content-Length saying so
  TwoLengths,      // two-lengths    two Content-Length headers (the size and half of it), the body
  NoHeaders,       // no-headers     the status line alone, then close
  Silent,          // silent         no byte of an answer; the connection is held (up to 120 s)
  SignedOut,       // signed-out:N   the first N matching requests pass, then the signed-out answer
  SignInRedirect,  // sign-in-redirect  302 to the sign-in page
  Busy,            // busy           the service's busy answer (code -5008)
  Crowded,         // crowded        the answer of a service turning visitors away (code -10000)
  DeepComment,     // deep-comment:N  one comment whose content is an array nested N deep (default 100000)
  LongComment,     // long-comment:MB one comment whose content is a text of MB MiB (default 20)
};

// "REGEX=MODE[:ARG][*COUNT]". REGEX is searched in the request's path and query; COUNT
// limits the rule to its first COUNT matching requests.
struct FaultRule {
  std::string pattern;
  std::regex regex;
  FaultMode mode = FaultMode::Status;
  std::uint64_t arg = 0;
  std::optional<std::uint64_t> remaining;  // none: unlimited
  std::uint64_t passed = 0;                // signed-out: matching requests let through so far
};

// Throws std::invalid_argument with a readable reason.
FaultRule parse_fault_rule(std::string_view text);

// The rules in force. The first rule that matches and has uses left applies, and one
// use is taken from it. A signed-out rule lets its first ARG matching requests pass on
// to the rules behind it (a session that ends in the middle of a run).
class FaultRules {
 public:
  void add(FaultRule rule);
  void clear();
  std::optional<FaultRule> take(const std::string &target);

 private:
  std::mutex mutex_;
  std::vector<FaultRule> rules_;
};

}  // namespace qzsim
