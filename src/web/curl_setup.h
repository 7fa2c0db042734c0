#pragma once
// The options every transfer of the program shares, for the single requests
// of HttpClient and the overlapped ones of TransferQueue alike.

#include <curl/curl.h>

#include <cstdio>
#include <string>

#include "web/http_client.h"

namespace qz::detail {

void GlobalCurlInit();

// Where a body goes: into memory (capped) or into an open file.
struct BodySink {
  std::string* memory = nullptr;
  size_t cap = 0;
  std::FILE* file = nullptr;
  bool overflow = false;
  bool writeFailed = false;
};

// Sets URL, headers, time-outs, redirects and the body sink on a fresh or
// reset handle. `headers` must outlive the transfer (see NoCacheHeaders).
void ConfigureEasy(CURL* easy, const HttpOptions& options, const std::string& escapedUrl,
                   curl_slist* headers, BodySink* sink);

// "never from a cache": the request asks every cache on the way to pass it on.
curl_slist* NoCacheHeaders();

}  // namespace qz::detail
