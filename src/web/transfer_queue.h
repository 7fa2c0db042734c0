#pragma once
// Overlapped GETs for one action. The action still walks its work in order,
// one item after the other, and takes the result of transfer i when it gets
// there; meanwhile the transfers after it are already in flight (up to the
// client's `connections`, over reused connections). With one connection
// nothing runs ahead: each transfer starts when it is taken, which is the
// strictly sequential behaviour. Everything runs on the calling thread.
//
// All queues of one client share its connections: a queue opened while
// another is being walked (the comment pages of one post inside the walk over
// the posts) waits for a free connection instead of opening more.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "web/http_client.h"

namespace qz {

struct Transfer {
  std::string url;
  // Host path of a file that receives the body as it arrives, for downloads
  // that need not be held whole; the file is created new (nothing may stand
  // at that name). Empty: the body is kept in memory (capped at the client's
  // maxBodyBytes, past which the transfer fails).
  std::string toFile;
  // The Cookie header's value for a request of a signed-in visit; empty for
  // none. It is sent to this address only: such a transfer follows no
  // redirect (its 3xx answer is the result), so the cookies never travel to
  // wherever a redirect points.
  std::string cookie = {};
};

class TransferQueue {
 public:
  TransferQueue(HttpClient& http, std::vector<Transfer> transfers);
  // `count` transfers, transfer i made by `make(i)` only when it is about to
  // start: a long run of pages that the walk may leave early costs nothing
  // beyond the few that were started.
  TransferQueue(HttpClient& http, size_t count, std::function<Transfer(size_t)> make);
  ~TransferQueue();
  TransferQueue(const TransferQueue&) = delete;
  TransferQueue& operator=(const TransferQueue&) = delete;

  size_t size() const;
  // The result of transfer `index`, waiting for it when needed. Results are
  // taken in order, each once; transfers skipped over are dropped (their
  // files removed). For a file transfer `body` stays empty, and `requested`
  // is false when the file could not be opened (no request was made).
  HttpResult Take(size_t index);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz
