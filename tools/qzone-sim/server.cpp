#include "server.h"

#include "connection_abort.h"
#include "current_replies.h"
#include "gbk.h"
#include "gzip_body.h"
#include "sign_in.h"
#include "transmission.h"

#include <httplib.h>

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <chrono>

namespace qzsim {
namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// A dripping or trickling answer gives up after this long, so a client that never
// gives up cannot hold a server thread forever.
constexpr auto kDripLimit = std::chrono::seconds(60);
// A silent answer holds its connection this long at most.
constexpr auto kSilentLimit = std::chrono::seconds(120);
constexpr const char *kPlain = "text/plain; charset=utf-8";
constexpr int kListenBacklog = 256;

std::string request_host(const httplib::Request &req) {
  std::string host = req.get_header_value("Host");
  return host.empty() ? req.local_addr + ":" + std::to_string(req.local_port) : host;
}

std::string bytes_of(const Body &body) {
  std::string bytes(static_cast<std::size_t>(body.size()), '\0');
  body.read(0, bytes.data(), bytes.size());
  return bytes;
}

void plain(httplib::Response &res, int status, const std::string &text) {
  res.status = status;
  res.set_content(text, kPlain);
}

}  // namespace

SimServer::SimServer(Site &site, FaultRules &faults, ServerSettings settings)
    : site_(site), faults_(faults), settings_(std::move(settings)), http_(std::make_unique<httplib::Server>()) {
  const std::size_t threads = static_cast<std::size_t>(std::max(1, settings_.threads));
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // A benchmark fetches a thousand photos over a few connections; the default of five
  // requests per connection would make it reconnect all the time.
  http_->set_keep_alive_max_count(100000);
  // Small answers on a kept-alive connection would otherwise wait for the
  // client's delayed acknowledgement (about 40 ms each).
  http_->set_tcp_nodelay(true);
  // The packaged server library listens with a backlog of 5. A client opening eight
  // connections at once while the accepting thread waits for a core overflows it,
  // and a dropped connection attempt costs a whole second before it is tried again;
  // bind() raises the backlog on the listening socket kept here.
  http_->set_socket_options([this](socket_t sock) {
    httplib::default_socket_options(sock);
    listen_socket_ = static_cast<int>(sock);
  });
  http_->Get(".*", [this](const httplib::Request &req, httplib::Response &res) { handle(req, res); });
}

SimServer::~SimServer() = default;

int SimServer::bind() {
  const int port = settings_.port == 0 ? http_->bind_to_any_port(settings_.host)
                                       : (http_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1);
  if (port > 0 && listen_socket_ >= 0) ::listen(listen_socket_, kListenBacklog);
  return port;
}

bool SimServer::run() { return http_->listen_after_bind(); }

void SimServer::stop() {
  stop_.stop();
  http_->stop();
}

void SimServer::handle(const httplib::Request &req, httplib::Response &res) {
  if (req.path.starts_with("/__sim/")) return handle_control(req, res);
  log_.add(req.target);
  const std::optional<FaultRule> fault = faults_.take(req.target);
  if (fault && fault->mode == FaultMode::ResetBefore) {
    if (!abort_connection(req.local_port, req.remote_port)) plain(res, 500, "connection not found\n");
    return;
  }
  const std::uint64_t delay =
      static_cast<std::uint64_t>(settings_.latency_ms) + (fault && fault->mode == FaultMode::Latency ? fault->arg : 0);
  if (delay > 0) stop_.wait_for(std::chrono::milliseconds(delay));

  if (fault && fault->mode == FaultMode::Silent) {
    stop_.wait_for(kSilentLimit);
    abort_connection(req.local_port, req.remote_port);
    return;
  }

  const std::string host = request_host(req);
  const SiteRequest request{req.path, req.params, host, parse_cookie_header(req.get_header_value("Cookie"))};
  const PageContext::Listing listing = !fault                              ? PageContext::Listing::Normal
                                       : fault->mode == FaultMode::Endless ? PageContext::Listing::Endless
                                       : fault->mode == FaultMode::Stuck   ? PageContext::Listing::Stuck
                                                                           : PageContext::Listing::Normal;
  Reply reply = site_.answer(request, fault && fault->mode == FaultMode::Mangle, listing);
  if (fault && fault->mode == FaultMode::SignedOut) reply = signed_out_reply(request);
  if (fault && fault->mode == FaultMode::Busy) reply = busy_reply(request);
  if (fault && fault->mode == FaultMode::Crowded) reply = crowded_reply(request);
  if (fault && fault->mode == FaultMode::SignInRedirect) reply = sign_in_redirect(request);
  if (fault && fault->mode == FaultMode::DeepComment) reply = deep_comment_reply(request, fault->arg);
  if (fault && fault->mode == FaultMode::LongComment) reply = long_comment_reply(request, fault->arg);
  if (fault && send_framed(*fault, reply, req)) return;
  send(plan_transmission(std::move(reply), fault, host, req.target), res);
}

bool SimServer::send_framed(const FaultRule &fault, const Reply &reply, const httplib::Request &req) {
  // Written on the socket as they stand: the HTTP server would never frame an
  // answer like these.
  const std::string status = "HTTP/1.1 " + std::to_string(reply.status) + " OK\r\n";
  const std::string type = "Content-Type: " + reply.content_type + "\r\n";
  std::string raw;
  if (fault.mode == FaultMode::NoHeaders) {
    raw = status;
  } else if (fault.mode == FaultMode::TwoLengths) {
    const std::string body = bytes_of(reply.body);
    raw = status + type + "Content-Length: " + std::to_string(body.size()) +
          "\r\nContent-Length: " + std::to_string(body.size() / 2) + "\r\n\r\n" + body;
  } else if (fault.mode == FaultMode::GzipCut || fault.mode == FaultMode::GzipBomb) {
    std::string coded =
        fault.mode == FaultMode::GzipBomb ? gzip_of_zeros(fault.arg * 1024 * 1024) : gzip(bytes_of(reply.body));
    if (fault.mode == FaultMode::GzipCut) coded.resize(coded.size() / 2);
    raw = status + type + "Content-Encoding: gzip\r\nContent-Length: " + std::to_string(coded.size()) + "\r\n\r\n" +
          coded;
  } else {
    return false;
  }
  send_raw_and_close(req.local_port, req.remote_port, raw);
  return true;
}

void SimServer::handle_control(const httplib::Request &req, httplib::Response &res) {
  const std::string &path = req.path;
  if (path == "/__sim/version") {
    auto gbk = utf8_to_gbk(req.get_param_value("v"));
    if (!gbk) return plain(res, 400, "the version text is not UTF-8 or has a character GBK lacks\n");
    site_.set_version(std::move(*gbk));
    return plain(res, 200, "ok\n");
  }
  if (path == "/__sim/fault") {
    try {
      faults_.add(parse_fault_rule(req.get_param_value("rule")));
    } catch (const std::invalid_argument &e) {
      return plain(res, 400, std::string(e.what()) + "\n");
    }
    return plain(res, 200, "ok\n");
  }
  if (path == "/__sim/clear-faults") {
    faults_.clear();
    return plain(res, 200, "ok\n");
  }
  if (path == "/__sim/requests") return plain(res, 200, log_.text());
  if (path == "/__sim/stop") {
    plain(res, 200, "ok\n");
    kill(getpid(), SIGTERM);  // the main program's waiter stops the server
    return;
  }
  if (path == "/__sim/reset-log") {
    log_.clear();
    return plain(res, 200, "ok\n");
  }
  plain(res, 404, "unknown control endpoint\n");
}

void SimServer::send(Transmission t, httplib::Response &res) {
  res.status = t.status;
  if (!t.location.empty()) res.set_header("Location", t.location);
  for (const std::string &cookie : t.set_cookies) res.set_header("Set-Cookie", cookie);
  // The server library waits for content that never comes when a provider announces
  // zero bytes, so an empty body goes as plain content.
  if (t.announced == 0) return res.set_content("", t.content_type);

  struct Stream {
    Transmission t;
    std::string buffer;
    std::chrono::steady_clock::time_point started;
  };
  auto stream = std::make_shared<Stream>(Stream{std::move(t), {}, std::chrono::steady_clock::now()});
  const std::uint64_t announced = stream->t.announced;
  const std::string type = stream->t.content_type;
  // Returning false makes the library close the connection: that is how an answer is
  // cut short after `sent` bytes, or ends when a drip or a trickle gives up.
  res.set_content_provider(announced, type, [this, stream](std::size_t offset, std::size_t, httplib::DataSink &sink) {
    const Transmission &tr = stream->t;
    if (offset >= tr.sent) return false;
    std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkBytes, tr.sent - offset));
    if (tr.drip_ms > 0) {
      if (std::chrono::steady_clock::now() - stream->started > kDripLimit) return false;
      if (!stop_.wait_for(std::chrono::milliseconds(tr.drip_ms))) return false;
      n = 1;
    } else if (tr.trickle_bps > 0) {
      // A tenth of the rate every tenth of a second (one byte at a time below
      // ten a second): steady enough that no stall limit under the rate sees a pause.
      if (std::chrono::steady_clock::now() - stream->started > kDripLimit) return false;
      n = static_cast<std::size_t>(std::min<std::uint64_t>(n, std::max<std::uint64_t>(1, tr.trickle_bps / 10)));
      if (!stop_.wait_for(std::chrono::milliseconds(1000 * n / tr.trickle_bps))) return false;
    } else if (stop_.stopped()) {
      return false;
    }
    stream->buffer.resize(n);
    tr.body.read(offset, stream->buffer.data(), n);
    return sink.write(stream->buffer.data(), n);
  });
}

}  // namespace qzsim
