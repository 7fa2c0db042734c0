#pragma once
// The options every transfer of the program shares, for the single requests
// of HttpClient and the overlapped ones of TransferQueue alike.

#include <curl/curl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "web/http_client.h"

namespace qz::detail {

void GlobalCurlInit();

// Where a body goes: into memory (capped) or into an open file.
struct BodySink {
  std::string* memory = nullptr;
  size_t cap = 0;  // for memory and file alike
  std::FILE* file = nullptr;
  size_t written = 0;  // bytes written to `file`
  bool overflow = false;
  bool writeFailed = false;
};

// Sets URL, headers, time-outs, redirects and the body sink on a fresh or
// reset handle. `headers` must outlive the transfer (see NoCacheHeaders).
void ConfigureEasy(CURL* easy, const HttpOptions& options, const std::string& escapedUrl,
                   curl_slist* headers, BodySink* sink);

// "never from a cache": the request asks every cache on the way to pass it on.
curl_slist* NoCacheHeaders();

// What every overlapped transfer of one client shares: one multi handle, whose
// connection cache and connection cap bound the connections of all queues at
// once (a queue inside another's walk adds no connections of its own, and a
// queue after another reuses its connections), and easy handles kept for reuse.
struct TransferPool {
  explicit TransferPool(const HttpOptions& options);
  ~TransferPool();
  TransferPool(const TransferPool&) = delete;
  TransferPool& operator=(const TransferPool&) = delete;

  CURL* Acquire();  // a handle in its initial state; nullptr when none can be made
  void Release(CURL* easy);

  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  std::vector<CURL*> idle;
};

// The pool of `http`, made on first use.
TransferPool& PoolOf(HttpClient& http);

}  // namespace qz::detail
