/*
 * Parses fault rules of the form REGEX=MODE[:ARG][*COUNT] and keeps them in a mutex-guarded list
 * that request handling consults. parse_fault_rule splits at the last '=', compiles the pattern,
 * reads the count after '*', and looks the mode name up in kModes, whose entry says whether an
 * argument is forbidden, required or optional and what value stands in when it is left out.
 * FaultRules::take walks the rules in order and hands back a copy of the first one that applies,
 * counting down the uses in the stored rule.
 */
#include "fault_rules.h"

#include <charconv>
#include <stdexcept>

namespace qzsim {
namespace {

// None rejects ":ARG", Required demands it, and Optional uses the table's fallback when it is
// missing.
enum class Arg { None, Required, Optional };

struct ModeInfo {
  std::string_view name;
  FaultMode mode;
  Arg arg;
  // The arg a rule gets when ":ARG" is left out; 0 for modes that take none or need one.
  std::uint64_t fallback;
};

constexpr ModeInfo kModes[] = {
    {"status", FaultMode::Status, Arg::Required, 0},
    {"redirect-loop", FaultMode::RedirectLoop, Arg::None, 0},
    {"reset-before", FaultMode::ResetBefore, Arg::None, 0},
    {"reset-mid", FaultMode::ResetMid, Arg::None, 0},
    {"short", FaultMode::Short, Arg::None, 0},
    {"drip", FaultMode::Drip, Arg::Optional, 1000},
    {"trickle", FaultMode::Trickle, Arg::Optional, 600},
    {"huge", FaultMode::Huge, Arg::Optional, 200},
    {"zero-byte", FaultMode::ZeroByte, Arg::None, 0},
    {"half-gbk", FaultMode::HalfGbk, Arg::None, 0},
    {"random", FaultMode::Random, Arg::Optional, 1024},
    {"empty", FaultMode::Empty, Arg::None, 0},
    {"latency", FaultMode::Latency, Arg::Required, 0},
    {"mangle", FaultMode::Mangle, Arg::None, 0},
    {"endless", FaultMode::Endless, Arg::None, 0},
    {"stuck", FaultMode::Stuck, Arg::None, 0},
    {"gzip-bomb", FaultMode::GzipBomb, Arg::Optional, 1024},
    {"gzip-cut", FaultMode::GzipCut, Arg::None, 0},
    {"two-lengths", FaultMode::TwoLengths, Arg::None, 0},
    {"no-headers", FaultMode::NoHeaders, Arg::None, 0},
    {"silent", FaultMode::Silent, Arg::None, 0},
    {"signed-out", FaultMode::SignedOut, Arg::Optional, 0},
    {"sign-in-redirect", FaultMode::SignInRedirect, Arg::None, 0},
    {"busy", FaultMode::Busy, Arg::None, 0},
    {"crowded", FaultMode::Crowded, Arg::None, 0},
    {"deep-comment", FaultMode::DeepComment, Arg::Optional, 100000},
    {"long-comment", FaultMode::LongComment, Arg::Optional, 20},
};

// Accepts only an unsigned decimal that fills the whole text; a sign, a space, an empty text or a
// value above the uint64 maximum (result_out_of_range) throws, with `what` naming the part in the
// message.
std::uint64_t parse_number(std::string_view text, std::string_view what) {
  std::uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " \"" + std::string(text) + "\" is not a whole number");
  return value;
}

}  // namespace

FaultRule parse_fault_rule(std::string_view text) {
  // The mode part holds no '=', so the last one ends the pattern, which may hold any.
  // An empty pattern matches every request.
  const auto eq = text.rfind('=');
  if (eq == std::string_view::npos) throw std::invalid_argument("a fault rule reads REGEX=MODE[:ARG][*COUNT]");
  FaultRule rule;
  rule.pattern = std::string(text.substr(0, eq));
  try {
    rule.regex = std::regex(rule.pattern, std::regex::ECMAScript);
  } catch (const std::regex_error &e) {
    throw std::invalid_argument("bad pattern \"" + rule.pattern + "\": " + e.what());
  }
  std::string_view action = text.substr(eq + 1);
  // For example "get_abs=drip:50*3" gives a count of 3 and leaves the action "drip:50".
  if (const auto star = action.find('*'); star != std::string_view::npos) {
    rule.remaining = parse_number(action.substr(star + 1), "count");
    if (*rule.remaining == 0) throw std::invalid_argument("a count must be 1 or more");
    action = action.substr(0, star);
  }
  const auto colon = action.find(':');
  // Without a colon, substr takes the whole action as the name.
  const std::string_view name = action.substr(0, colon);
  for (const ModeInfo &m : kModes) {
    if (m.name != name) continue;
    rule.mode = m.mode;
    if (colon == std::string_view::npos) {
      if (m.arg == Arg::Required) throw std::invalid_argument("mode " + std::string(name) + " needs :ARG");
      // For example a bare "drip" gets 1000, while a bare "status" has already thrown above.
      rule.arg = m.fallback;
    } else {
      if (m.arg == Arg::None) throw std::invalid_argument("mode " + std::string(name) + " takes no argument");
      rule.arg = parse_number(action.substr(colon + 1), "argument");
    }
    // The range checks run after arg is set, so fallbacks are checked too: long-comment's default
    // of 20 passes.
    if (rule.mode == FaultMode::Status && (rule.arg < 100 || rule.arg > 599))
      throw std::invalid_argument("a status is a number from 100 to 599");
    if (rule.mode == FaultMode::Trickle && rule.arg == 0)
      throw std::invalid_argument("a trickle is 1 byte a second or more");
    // The answer is built whole in memory: bounded so a typo cannot take it all.
    if (rule.mode == FaultMode::DeepComment && (rule.arg < 1 || rule.arg > 50'000'000))
      throw std::invalid_argument("a depth is a number from 1 to 50000000");
    if (rule.mode == FaultMode::LongComment && (rule.arg < 1 || rule.arg > 256))
      throw std::invalid_argument("a comment size is a number of MiB from 1 to 256");
    return rule;
  }
  // Reached only when no entry in kModes has this name.
  throw std::invalid_argument("unknown fault mode \"" + std::string(name) + "\"");
}

void FaultRules::add(FaultRule rule) {
  std::lock_guard lock(mutex_);
  rules_.push_back(std::move(rule));
}

void FaultRules::clear() {
  std::lock_guard lock(mutex_);
  rules_.clear();
}

std::optional<FaultRule> FaultRules::take(const std::string &target) {
  std::lock_guard lock(mutex_);
  for (FaultRule &rule : rules_) {
    // A rule with no uses left stays in the list but is skipped.
    if (rule.remaining && *rule.remaining == 0) continue;
    if (!std::regex_search(target, rule.regex)) continue;
    // A signed-out rule lets its first ARG matches pass to the rules behind it, counting them in
    // passed; with the default ARG 0 it applies from the first match. Passed requests take none of
    // its uses.
    if (rule.mode == FaultMode::SignedOut && rule.passed < rule.arg) {
      ++rule.passed;
      continue;
    }
    if (rule.remaining) --*rule.remaining;
    // A copy goes back, so the caller never sees later changes to the stored rule.
    return rule;
  }
  return std::nullopt;
}

}  // namespace qzsim
