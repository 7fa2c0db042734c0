#pragma once

#include <curl/curl.h>

#include <functional>
#include <string>
#include <vector>

namespace qzsim::testing {

struct HttpResult {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body;
  std::string headers;            // raw header block of the last answer
  long long content_length = -1;  // announced, -1 when absent
  std::size_t pieces = 0;         // how many separate writes delivered the body
};

struct HttpOptions {
  std::vector<std::string> headers;  // extra request headers, "Name: value"
  bool follow_redirects = false;
  long max_redirects = 5;
  // Called with each piece of the body as it arrives; returning false aborts.
  std::function<bool(const std::string &piece)> on_piece;
};

HttpResult http_get(const std::string &url, const HttpOptions &options = {});

// Percent-encodes every byte except unreserved ASCII, for query values.
std::string url_encode(const std::string &text);

}  // namespace qzsim::testing
