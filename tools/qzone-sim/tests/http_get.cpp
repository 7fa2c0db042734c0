/*
 * Fetches a URL with libcurl into an HttpResult, collecting the body piece by piece and the raw
 * header block through two callbacks. It also percent-encodes query values. Sink pairs the result
 * with the options, so the body callback can record each piece and let on_piece abort the
 * transfer.
 */
#include "http_get.h"

#include <cctype>
#include <cstdio>

namespace qzsim::testing {
namespace {

struct Sink {
  HttpResult *result;
  const HttpOptions *options;
};

size_t on_body(char *data, size_t size, size_t count, void *user) {
  auto *sink = static_cast<Sink *>(user);
  const std::string piece(data, size * count);
  sink->result->body += piece;
  ++sink->result->pieces;
  // Returning 0, fewer bytes than were handed over, makes libcurl end the transfer with a write
  // error. The piece is already appended and counted by then.
  if (sink->options->on_piece && !sink->options->on_piece(piece)) return 0;
  return size * count;
}

size_t on_header(char *data, size_t size, size_t count, void *user) {
  auto *result = static_cast<HttpResult *>(user);
  const std::string line(data, size * count);
  // A redirect that is followed starts a new header block.
  if (line.starts_with("HTTP/")) result->headers.clear();
  result->headers += line;
  return size * count;
}

}  // namespace

HttpResult http_get(const std::string &url, const HttpOptions &options) {
  HttpResult result;
  Sink sink{&result, &options};
  CURL *curl = curl_easy_init();
  curl_slist *headers = nullptr;
  for (const std::string &h : options.headers) headers = curl_slist_append(headers, h.c_str());
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(curl, CURLOPT_HEADERDATA, &result);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, options.follow_redirects ? 1L : 0L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, options.max_redirects);
  // Keeps libcurl from using signals, for example for its timeouts.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // A bound on every transfer, so a broken server fails the test instead of hanging it.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
  result.code = curl_easy_perform(curl);
  // This is read even when perform failed, and status stays 0 when no answer arrived.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_off_t length = -1;
  // content_length stays -1 unless libcurl reports a length. libcurl itself reports -1 when none
  // was announced.
  if (curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK) result.content_length = length;
  // libcurl uses the header list during perform, so it is freed only afterwards.
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  return result;
}

std::string url_encode(const std::string &text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      // For example, a space becomes "%20". The four-byte buffer holds the three characters and
      // the closing NUL.
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace qzsim::testing
