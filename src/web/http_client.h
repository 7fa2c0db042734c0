#pragma once
// Blocking HTTP GETs over libcurl: the page fetch that stands in for the
// system's XMLHTTP component and the file download used for pictures, comment
// pages, the nickname and photos. No request can hang forever: connecting and
// a stalled transfer are bounded.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

class HttpClient;

namespace detail {
struct TransferPool;
TransferPool& PoolOf(HttpClient& http);
}  // namespace detail

// A number typed by the user (an option, a variable of the environment):
// the whole text decimal digits (no sign, no blank), from `least` to `most`;
// nullopt otherwise. The settings below all read their text through it.
std::optional<long long> ParseWholeNumber(std::string_view text, long long least, long long most);

// Transfers in flight at once, as typed (QZDL_CONNECTIONS, --connections):
// the whole text a number from 1 to kMaxConnections; nullopt otherwise.
inline constexpr int kMaxConnections = 64;
std::optional<int> ParseConnections(std::string_view text);

// Requests a second to the service's signed-in interface (QZDL_PACE,
// --pace): the whole text a number from 1 to kMaxPace; nullopt otherwise.
inline constexpr int kDefaultPace = 4;
inline constexpr int kMaxPace = 100;
std::optional<int> ParsePace(std::string_view text);

// The floor of every transfer's time bound, in seconds (QZDL_TRANSFER_SECONDS,
// --transfer-seconds; see web/transfer_deadline.h): the whole text a number
// from 1 to kMaxTransferSeconds; nullopt otherwise.
inline constexpr long kDefaultTransferSeconds = 60;
inline constexpr long kMaxTransferSeconds = 86400;
std::optional<long> ParseTransferSeconds(std::string_view text);

struct HttpOptions {
  // The defaults, with the connections of QZDL_CONNECTIONS, the pace of
  // QZDL_PACE and the floor of QZDL_TRANSFER_SECONDS when they are set.
  // nullopt, with `error` saying why, when one is set to anything else than
  // its parser takes: a bad value is refused, never replaced.
  static std::optional<HttpOptions> FromEnvironment(std::string& error);

  long connectTimeoutMs = 15000;
  // A transfer slower than lowSpeedBytes per second for stallSeconds is given up.
  long lowSpeedBytes = 256;
  long stallSeconds = 30;
  // A transfer still running after its time bound is given up, however fast
  // it trickles: the bound is this floor, or the announced size at 8 KiB a
  // second when longer (web/transfer_deadline.h).
  long transferSeconds = kDefaultTransferSeconds;
  // A page larger than this is a failed request instead of an out-of-memory crash.
  size_t maxBodyBytes = 64u << 20;
  // A body streamed into a file (a picture, a photo, a video) larger than this
  // is a failed transfer that leaves an empty file, instead of a disk filled
  // by an answer that never ends: a fast endless body never stalls.
  size_t maxFileBytes = size_t{1} << 30;
  long maxRedirects = 10;
  // Transfers in flight at once inside one action; 1 is strictly sequential.
  int connections = 8;
  // Requests a second at most to the service's interface when signed in;
  // transfers of pictures, photos and videos are not paced.
  int pace = kDefaultPace;
  // When set, a flag that ends every transfer in flight as failed (within
  // about a second) once it turns true: a window that closes does not wait
  // for the rest of a long video.
  const std::atomic<bool>* cancel = nullptr;
};

struct HttpResult {
  bool requested = false;  // a client existed and the request was sent
  // The whole body arrived (as announced, if announced) in an answer framed
  // soundly: its header block ended, one Content-Length, no encoding.
  bool complete = false;
  long status = 0;
  std::string body;
  // The body's file could not take it (no room, no permission): a local
  // failure, not the service's.
  bool fileWriteFailed = false;
};

// Whether a transfer brought its whole answer: it was made, answered with a
// status below 400, and nothing broke off (no connection, an error status or
// a body cut short of its announced length is no whole answer).
inline bool CameWhole(const HttpResult& result) {
  return result.requested && result.complete && result.status > 0 && result.status < 400;
}

class HttpClient {
 public:
  explicit HttpClient(HttpOptions options = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // One GET; the body whatever the status, the bytes received so far when the
  // transfer breaks off, never from a cache.
  HttpResult Get(std::string_view url);

  // Called when no client can be created at all (the page fetch shows its
  // error box through this).
  std::function<void()> onNoClient;

  const HttpOptions& options() const { return options_; }

 private:
  friend detail::TransferPool& detail::PoolOf(HttpClient& http);
  struct Impl;
  std::unique_ptr<Impl> impl_;
  HttpOptions options_;
};

// The page text of `url`: the body up to its first zero byte, whatever the
// status; empty when the request fails.
std::string FetchPageText(HttpClient& http, std::string_view url);
// The page text of a result already received, by the same rule.
std::string PageText(const HttpResult& result);

// The HTTP file download: the body bytes whatever the status, the bytes so far
// when the transfer breaks off, empty when no request can be made.
std::string DownloadBytes(HttpClient& http, std::string_view url);

}  // namespace qz
