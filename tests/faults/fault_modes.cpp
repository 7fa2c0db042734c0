#include "fault_modes.h"

namespace qz::test {

const std::vector<FaultMode>& CommandLineModes() {
  static const std::vector<FaultMode> modes = {
      {"status500", "status:500", Effect::Lost, true},
      {"status404", "status:404", Effect::Lost, true},
      {"redirectLoop", "redirect-loop", Effect::Lost, true},
      {"resetBefore", "reset-before", Effect::Lost, true},
      {"resetMid", "reset-mid", Effect::Lost, true},
      {"short", "short", Effect::Lost, true},
      // Each 200 MB answer costs the client its whole size cap: the first three only.
      {"huge200MB", "huge:200", Effect::Lost, true, 3, true},
      {"zeroByte", "zero-byte", Effect::Cut, false},
      {"halfGbk", "half-gbk", Effect::Intact, false},
      {"random", "random", Effect::Noise, false},
      {"empty", "empty", Effect::Lost, false},
      {"latency", "latency:300", Effect::Intact, false},
      {"mangle", "mangle", Effect::Mangled, false},
      // Framing the HTTP library takes as whole: each is a failed transfer.
      {"gzipCut", "gzip-cut", Effect::Lost, true},
      {"twoLengths", "two-lengths", Effect::Lost, true},
      {"noHeaders", "no-headers", Effect::Lost, true},
      // Each answer decodes to 1 GiB: none may be decoded, in memory or on disk.
      {"gzipBomb", "gzip-bomb:1024", Effect::Lost, true},
  };
  return modes;
}

const FaultMode& DripMode() {
  // One byte a second: far below any client's stall limit. Like the 200 MB
  // body it hits the first three requests only: each costs a stall time-out.
  static const FaultMode drip{"drip", "drip:1000", Effect::Lost, true, 3};
  return drip;
}

const FaultMode& TrickleMode() {
  // 600 bytes a second: above the stall limit of 256, so a picture of a few
  // kilobytes keeps its transfer alive for seconds, a gigabyte for weeks.
  static const FaultMode trickle{"trickle600", "trickle:600", Effect::Lost, true};
  return trickle;
}

std::string FaultRule(const std::string& pattern, const FaultMode& mode) {
  return pattern + "=" + mode.rule + (mode.uses > 0 ? "*" + std::to_string(mode.uses) : "");
}

const FaultMode& NoFault() {
  static const FaultMode none{"none", "", Effect::Intact, false};
  return none;
}

}  // namespace qz::test
