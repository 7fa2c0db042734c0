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
  // Whether a file transfer sees the failure itself (an error status, a
  // broken, short, endless or over-long body) rather than a whole answer
  // with the wrong bytes in it.
  bool brokenTransfer;
  // How many matching requests the fault hits; 0: every one. The costly
  // modes hit the first three, which are all the tries of one photo.
  int uses = 0;
  // Larger than any cap a client may keep; a file streamed to disk is
  // allowed far more than a page in memory, so the suite tries it on files
  // with a client whose cap is small.
  bool oversized = false;
};

// The simulator's rule for `mode` on the requests `pattern` matches.
std::string FaultRule(const std::string& pattern, const FaultMode& mode);

// No fault at all: what a clean run gets.
const FaultMode& NoFault();

// Every mode the suite runs through the command line. The slow drip is not
// among them: it runs in a client with a short stall time-out (DripMode).
const std::vector<FaultMode>& CommandLineModes();
const FaultMode& DripMode();
// A body that comes steadily just above every client's stall limit: only a
// time bound on the whole transfer ends it (slow_transfer_test.cpp).
const FaultMode& TrickleMode();

}  // namespace qz::test
