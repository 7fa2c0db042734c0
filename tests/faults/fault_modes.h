#pragma once
// The simulated service's fault modes as the suite applies them, each with
// what it does to the answer a request brings.

#include <string>
#include <vector>

namespace qz::test {

enum class Effect {
  Intact,   // the answer arrives whole (late, or with a stray byte behind it)
  Lost,     // no usable answer: an error, a broken or endless transfer
  Noise,    // random bytes: no records, but a number may stand at its start
  Cut,      // the answer is cut short at a zero byte in its middle
  Mangled,  // the records arrive with markers missing or out of order
};

struct FaultMode {
  std::string name;  // as a test name shows it
  std::string rule;  // MODE[:ARG] for the simulator
  Effect effect;
};

// Every mode the suite runs through the command line. The slow drip is not
// among them: it runs in a client with a short stall time-out (DripMode).
const std::vector<FaultMode>& CommandLineModes();
const FaultMode& DripMode();

}  // namespace qz::test
