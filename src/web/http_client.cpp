#include "web/http_client.h"

#include <curl/curl.h>

#include <mutex>

#include "web/text_ops.h"

namespace qz {

namespace {

void GlobalInitOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
  std::string* body;
  size_t cap;
  bool overflow = false;
};

size_t WriteBody(char* data, size_t size, size_t n, void* user) {
  auto* sink = static_cast<Sink*>(user);
  const size_t bytes = size * n;
  if (sink->body->size() + bytes > sink->cap) {
    sink->overflow = true;
    return 0;  // aborts the transfer
  }
  sink->body->append(data, bytes);
  return bytes;
}

}  // namespace

struct HttpClient::Impl {
  CURL* easy = nullptr;
};

HttpClient::HttpClient(HttpOptions options) : impl_(std::make_unique<Impl>()), options_(options) {
  GlobalInitOnce();
}

HttpClient::~HttpClient() {
  if (impl_->easy) curl_easy_cleanup(impl_->easy);
}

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
  HttpResult result;
  // One handle is kept for the client's life so that sequential requests
  // reuse their connection.
  if (!impl_->easy) impl_->easy = curl_easy_init();
  CURL* easy = impl_->easy;
  if (!easy) {
    if (onNoClient) onNoClient();
    return result;
  }
  curl_easy_reset(easy);
  const std::string escaped = EscapeUrlBytes(url);
  Sink sink{&result.body, options_.maxBodyBytes};
  curl_slist* headers = nullptr;
  headers = curl_slist_append(headers, "Cache-Control: no-cache");
  headers = curl_slist_append(headers, "Pragma: no-cache");
  curl_easy_setopt(easy, CURLOPT_URL, escaped.c_str());
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, options_.maxRedirects);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytes);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, options_.stallSeconds);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla/5.0 (compatible; qzdl)");
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
  const CURLcode rc = curl_easy_perform(easy);
  curl_slist_free_all(headers);
  result.requested = true;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
  result.complete = rc == CURLE_OK;
  if (sink.overflow) result.body.clear();
  return result;
}

std::string FetchPageText(HttpClient& http, std::string_view url) {
  HttpResult r = http.Get(url);
  // A page cut off mid-transfer is no page: the callers read it as empty.
  if (!r.complete) return {};
  return text::bytesToText(r.body);
}

std::string DownloadBytes(HttpClient& http, std::string_view url) {
  return http.Get(url).body;
}

}  // namespace qz
