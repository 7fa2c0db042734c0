#pragma once

#include "body.h"
#include "fault_rules.h"
#include "site.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qzsim {

// How an answer goes over the wire: which status and body, what Content-Length is
// announced and how many bytes are really sent before the connection is closed.
struct Transmission {
  int status = 200;
  std::string content_type;
  std::string location;
  std::vector<std::string> set_cookies;
  Body body;
  std::uint64_t announced = 0;    // Content-Length
  std::uint64_t sent = 0;         // fewer than announced: the connection closes after them
  std::uint64_t drip_ms = 0;      // 0: as fast as possible
  std::uint64_t trickle_bps = 0;  // bytes a second; 0: as fast as possible
};

// Applies a fault to the normal answer. `host` and `target` (path and query) rebuild
// the request's own address for a redirect loop. Reset-before and latency are not
// answers and are handled before this.
Transmission plan_transmission(Reply normal, const std::optional<FaultRule> &fault, const std::string &host,
                               const std::string &target);

}  // namespace qzsim
