#include "fault_modes.h"

namespace qz::test {

const std::vector<FaultMode>& CommandLineModes() {
  static const std::vector<FaultMode> modes = {
      {"status500", "status:500", Effect::Lost},
      {"status404", "status:404", Effect::Lost},
      {"redirectLoop", "redirect-loop", Effect::Lost},
      {"resetBefore", "reset-before", Effect::Lost},
      {"resetMid", "reset-mid", Effect::Lost},
      {"short", "short", Effect::Lost},
      {"huge200MB", "huge:200", Effect::Lost},
      {"zeroByte", "zero-byte", Effect::Cut},
      {"halfGbk", "half-gbk", Effect::Intact},
      {"random", "random", Effect::Noise},
      {"empty", "empty", Effect::Lost},
      {"latency", "latency:300", Effect::Intact},
      {"mangle", "mangle", Effect::Mangled},
  };
  return modes;
}

const FaultMode& DripMode() {
  // One byte a second: far below any client's stall limit.
  static const FaultMode drip{"drip", "drip:1000", Effect::Lost};
  return drip;
}

}  // namespace qz::test
