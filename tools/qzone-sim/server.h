#pragma once

#include "fault_rules.h"
#include "request_log.h"
#include "site.h"
#include "stop_signal.h"

#include <memory>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace qzsim {

struct ServerSettings {
  std::string host = "127.0.0.1";
  int port = 0;  // 0: any free port
  int threads = 32;
  int latency_ms = 0;
};

struct Transmission;

// The HTTP side: answers the service's paths through the Site, applies the fault rules
// and serves the control endpoints under /__sim/ (never logged, never faulted).
class SimServer {
 public:
  SimServer(Site &site, FaultRules &faults, ServerSettings settings);
  ~SimServer();

  // Binds and listens; returns the port, or -1.
  int bind();
  // Serves until stop(); false when serving could not start.
  bool run();
  // Safe to call from any thread, any number of times.
  void stop();

 private:
  void handle(const httplib::Request &req, httplib::Response &res);
  void handle_control(const httplib::Request &req, httplib::Response &res);
  void send(Transmission t, httplib::Response &res);
  // Answers with broken framing straight on the socket; false for other faults.
  bool send_framed(const FaultRule &fault, const Reply &reply, const httplib::Request &req);

  Site &site_;
  FaultRules &faults_;
  const ServerSettings settings_;
  RequestLog log_;
  StopSignal stop_;
  std::unique_ptr<httplib::Server> http_;
  int listen_socket_ = -1;
};

}  // namespace qzsim
