#pragma once
// The options every transfer of the program shares, for the single requests
// of HttpClient and the overlapped ones of TransferQueue alike.

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

#include "web/http_client.h"
#include "web/transfer_deadline.h"

namespace qz::detail {

void GlobalCurlInit();

// What the header block of the final answer said (an answer after a
// redirect starts it afresh).
struct AnswerHeaders {
  bool ended = false;  // the blank line that ends the block arrived
  long long contentLength = -1;
  bool conflictingLengths = false;  // two Content-Length headers that differ
  bool encoded = false;             // a Content-Encoding other than identity
};

// Where a body goes: into memory (capped) or into an open file.
struct BodySink {
  std::string* memory = nullptr;
  size_t cap = 0;  // for memory and file alike
  std::FILE* file = nullptr;
  size_t written = 0;  // bytes written to `file`
  bool overflow = false;
  bool writeFailed = false;
  AnswerHeaders headers;
  // The answer came encoded although no encoding was asked for: its bytes
  // are not the file or page, and undoing it could cost any amount of disk
  // (a small answer that decodes to gigabytes).
  bool unaskedEncoding = false;
};

// What the progress callback of one transfer watches: the flag that ends
// every transfer of the client, and this transfer's own time bound. Each
// handle has its own, so transfers in flight together are bounded apart.
struct TransferWatch {
  TransferWatch() : deadline(kDefaultTransferSeconds) {}
  explicit TransferWatch(const HttpOptions& options) : cancel(options.cancel), deadline(options.transferSeconds) {}
  const std::atomic<bool>* cancel = nullptr;
  TransferDeadline deadline;
  bool timedOut = false;  // the transfer was ended by its time bound
};

// Whether the answer's framing says the whole body arrived: a header block
// that ended, one length, no unasked encoding. libcurl accepts all of these.
bool FramedWhole(const BodySink& sink);

// Sets URL, headers, time-outs, redirects, the body sink and the progress
// watch on a fresh or reset handle. `headers` must outlive the transfer (see
// NoCacheHeaders), and so must `sink` and `watch`.
void ConfigureEasy(CURL* easy, const HttpOptions& options, const std::string& escapedUrl, curl_slist* headers,
                   BodySink* sink, TransferWatch* watch);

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

  // A transfer ended by a time-out before any byte of an answer came.
  // Once that happened to SilentLimit() transfers in a row, the service is
  // taken for gone: every transfer after it fails at once, until the queues
  // open at the time are all closed (the action, or its part, is over).
  // Without this, a service that accepts and never answers would cost a
  // stall time-out per transfer and per try.
  void NoteEnd(bool silent);
  int SilentLimit() const { return std::max(3, connections); }

  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  std::vector<CURL*> idle;
  int connections = 1;
  int openQueues = 0;
  int silentInARow = 0;
  bool serviceGone = false;
};

// The pool of `http`, made on first use.
TransferPool& PoolOf(HttpClient& http);

}  // namespace qz::detail
