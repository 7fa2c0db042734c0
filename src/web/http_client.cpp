#include "web/http_client.h"

#include <curl/curl.h>

#include <algorithm>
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

// The progress callback of a transfer that may be cancelled.
int Cancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;  // non-zero aborts
}

}  // namespace

curl_slist* NoCacheHeaders() {
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  return headers;
}

void ConfigureEasy(CURL* easy, const HttpOptions& options, const std::string& escapedUrl,
                   curl_slist* headers, BodySink* sink) {
  curl_easy_setopt(easy, CURLOPT_URL, escapedUrl.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, sink);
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
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  if (options.cancel) {
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Cancelled);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(options.cancel));
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  }
}

TransferPool::TransferPool(const HttpOptions& options) {
  GlobalCurlInit();
  multi = curl_multi_init();
  headers = NoCacheHeaders();
  if (multi) {
    const long connections = std::max(1, options.connections);
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
    curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, connections);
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

}  // namespace detail

struct HttpClient::Impl {
  std::unique_ptr<detail::TransferPool> pool;
};

detail::TransferPool& detail::PoolOf(HttpClient& http) {
  if (!http.impl_->pool) http.impl_->pool = std::make_unique<TransferPool>(http.options_);
  return *http.impl_->pool;
}

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  detail::GlobalCurlInit();
}

HttpClient::~HttpClient() = default;

std::string EscapeUrlBytes(std::string_view url) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(url.size());
  for (unsigned char c : url) {
    if (c <= 0x20 || c >= 0x7F || c == '"' || c == '<' || c == '>' || c == '\\' || c == '^' ||
        c == '`' || c == '{' || c == '|' || c == '}') {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    } else {
      out.push_back(static_cast<char>(c));
    }
  }
  return out;
}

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

std::string DownloadBytes(HttpClient& http, std::string_view url) {
  return http.Get(url).body;
}

}  // namespace qz
