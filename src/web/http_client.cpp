#include "web/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <mutex>

#include "web/curl_setup.h"
#include "web/text_ops.h"
#include "web/transfer_queue.h"

namespace qz {

namespace detail {

void GlobalCurlInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

namespace {

size_t WriteBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const size_t bytes = size * n;
  if (sink->headers.encoded) {
    sink->unaskedEncoding = true;
    return 0;  // aborts the transfer
  }
  const size_t held = sink->file ? sink->written : sink->memory->size();
  if (held + bytes > sink->cap) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  if (!sink->file) {
    sink->memory->append(data, bytes);
    return bytes;
  }
  if (std::fwrite(data, 1, bytes, sink->file) != bytes) {
    sink->writeFailed = true;
    return 0;
  }
  sink->written += bytes;
  return bytes;
}

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

bool SameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Called with each header line as it arrives, the status line and the blank
// line that ends the block included.
size_t ReadHeader(char* data, size_t size, size_t n, void* user) {
  auto& headers = static_cast<BodySink*>(user)->headers;
  const std::string_view line(data, size * n);
  if (line.rfind("HTTP/", 0) == 0) {
    headers = {};  // a new answer: after a redirect or an interim 1xx answer
    return line.size();
  }
  if (Trimmed(line).empty()) {
    headers.ended = true;
    return line.size();
  }
  const size_t colon = line.find(':');
  if (colon == std::string_view::npos) return line.size();
  const std::string_view name = Trimmed(line.substr(0, colon)), value = Trimmed(line.substr(colon + 1));
  if (SameNoCase(name, "Content-Length")) {
    char* end = nullptr;
    const std::string digits(value);
    const long long length = std::strtoll(digits.c_str(), &end, 10);
    if (headers.contentLength >= 0 && headers.contentLength != length) headers.conflictingLengths = true;
    headers.contentLength = length;
  } else if (SameNoCase(name, "Content-Encoding")) {
    headers.encoded = headers.encoded || (!value.empty() && !SameNoCase(value, "identity"));
  }
  return line.size();
}

// Called right before each request goes out on its connection, once a
// connection was made or reused: a transfer that waits in the multi handle
// for a free connection is not on its clock yet.
int RequestGoesOut(void* data, char*, char*, int, int) {
  static_cast<TransferWatch*>(data)->deadline.Start(TransferDeadline::Clock::now());
  return CURL_PREREQFUNC_OK;
}

// The progress callback: called often while bytes come and about once a
// second while none do. `total` is the size the answer announced (0 while
// none is known). Non-zero aborts the transfer.
int Watch(void* data, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* watch = static_cast<TransferWatch*>(data);
  if (watch->cancel && watch->cancel->load()) return 1;
  if (watch->deadline.Passed(TransferDeadline::Clock::now(), total, now)) {
    watch->timedOut = true;
    return 1;
  }
  return 0;
}

}  // namespace

bool FramedWhole(const BodySink& sink) {
  return sink.headers.ended && !sink.headers.conflictingLengths && !sink.unaskedEncoding && !sink.headers.encoded;
}

curl_slist* NoCacheHeaders() {
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  return headers;
}

void ConfigureEasy(CURL* easy, const HttpOptions& options, const std::string& escapedUrl, curl_slist* headers,
                   BodySink* sink, TransferWatch* watch) {
  curl_easy_setopt(easy, CURLOPT_URL, escapedUrl.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &ReadHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, sink);
  // Addresses come from pages of the service: only the web's own protocols,
  // so a page cannot make the program read a local file or another service.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options.lowSpeedBytes);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0 (compatible; qzdl)");
  // No encoding is asked for, pages and files alike: pictures and photos
  // gain nothing by it, and a decoded body can be any size its few bytes on
  // the wire claim. An answer encoded all the same is a failed transfer.
  curl_easy_setopt(easy, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  // The time bound is watched here rather than set as CURLOPT_TIMEOUT_MS:
  // libcurl's own time-out is fixed before the header announces the size.
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &RequestGoesOut);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, watch);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Watch);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, watch);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
}

TransferPool::TransferPool(const HttpOptions& options) {
  GlobalCurlInit();
  multi = curl_multi_init();
  headers = NoCacheHeaders();
  connections = std::max(1, options.connections);
  if (multi) {
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(connections));
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(connections));
  }
}

TransferPool::~TransferPool() {
  for (CURL* easy : idle) curl_easy_cleanup(easy);
  if (multi) curl_multi_cleanup(multi);
  curl_slist_free_all(headers);
}

CURL* TransferPool::Acquire() {
  if (idle.empty()) return curl_easy_init();
  CURL* easy = idle.back();
  idle.pop_back();
  curl_easy_reset(easy);
  return easy;
}

void TransferPool::Release(CURL* easy) {
  if (easy) idle.push_back(easy);
}

void TransferPool::NoteEnd(bool silent) {
  silentInARow = silent ? silentInARow + 1 : 0;
  if (silentInARow >= SilentLimit()) serviceGone = true;
}

}  // namespace detail

struct HttpClient::Impl {
  std::unique_ptr<detail::TransferPool> pool;
};

detail::TransferPool& detail::PoolOf(HttpClient& http) {
  if (!http.impl_->pool) http.impl_->pool = std::make_unique<TransferPool>(http.options_);
  return *http.impl_->pool;
}

std::optional<long long> ParseWholeNumber(std::string_view text, long long least, long long most) {
  long long n = 0;
  // Digits only: no sign, no blank, nothing after them; from_chars stops
  // at the first other byte and reports a number too large to hold.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front())) || error != std::errc() ||
      end != text.data() + text.size() || n < least || n > most)
    return std::nullopt;
  return n;
}

std::optional<int> ParseConnections(std::string_view text) {
  const std::optional<long long> n = ParseWholeNumber(text, 1, kMaxConnections);
  return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

std::optional<int> ParsePace(std::string_view text) {
  const std::optional<long long> n = ParseWholeNumber(text, 1, kMaxPace);
  return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
}

std::optional<long> ParseTransferSeconds(std::string_view text) {
  const std::optional<long long> n = ParseWholeNumber(text, 1, kMaxTransferSeconds);
  return n ? std::optional<long>(static_cast<long>(*n)) : std::nullopt;
}

std::optional<HttpOptions> HttpOptions::FromEnvironment(std::string& error) {
  HttpOptions options;
  if (const char* text = std::getenv("QZDL_CONNECTIONS")) {
    const std::optional<int> connections = ParseConnections(text);
    if (!connections) {
      error = "QZDL_CONNECTIONS takes a number from 1 to " + std::to_string(kMaxConnections);
      return std::nullopt;
    }
    options.connections = *connections;
  }
  if (const char* text = std::getenv("QZDL_PACE")) {
    const std::optional<int> pace = ParsePace(text);
    if (!pace) {
      error = "QZDL_PACE takes a number of requests a second from 1 to " + std::to_string(kMaxPace);
      return std::nullopt;
    }
    options.pace = *pace;
  }
  if (const char* text = std::getenv("QZDL_TRANSFER_SECONDS")) {
    const std::optional<long> seconds = ParseTransferSeconds(text);
    if (!seconds) {
      error = "QZDL_TRANSFER_SECONDS takes a number of seconds from 1 to " + std::to_string(kMaxTransferSeconds);
      return std::nullopt;
    }
    options.transferSeconds = *seconds;
  }
  return options;
}

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  detail::GlobalCurlInit();
}

HttpClient::~HttpClient() = default;

HttpResult HttpClient::Get(std::string_view url) {
  // A single request is a queue of one: it reuses the connections of the
  // overlapped transfers and counts against their bound.
  TransferQueue one(*this, {{std::string(url), {}}});
  return one.Take(0);
}

std::string FetchPageText(HttpClient& http, std::string_view url) { return PageText(http.Get(url)); }

std::string PageText(const HttpResult& result) {
  // A page cut off mid-transfer is no page: the callers read it as empty.
  if (!result.complete) return {};
  return text::bytesToText(result.body);
}

std::string DownloadBytes(HttpClient& http, std::string_view url) { return http.Get(url).body; }

}  // namespace qz
