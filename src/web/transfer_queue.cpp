#include "web/transfer_queue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "platform/file_system.h"
#include "web/curl_setup.h"
#include "web/url.h"

namespace qz {

namespace {

enum class SlotState { Running, Done };

}  // namespace

struct TransferQueue::Impl {
  struct Slot {
    Impl* owner = nullptr;
    Transfer transfer;
    SlotState state = SlotState::Running;
    HttpResult result;
    detail::BodySink sink;
    detail::TransferWatch watch;
    bool ownsFile = false;  // the file was created for this transfer
    std::string escapedUrl;
    CURL* easy = nullptr;
  };

  HttpClient& http;
  HttpOptions options;
  detail::TransferPool& pool;
  size_t count;
  std::function<Transfer(size_t)> make;
  // The transfers started and not yet taken: index `first` and on. Every
  // index below `first` has been taken or dropped. A deque keeps each slot
  // where it is while others come and go (libcurl holds its address).
  std::deque<Slot> started;
  size_t first = 0;
  int running = 0;

  Impl(HttpClient& client, size_t n, std::function<Transfer(size_t)> maker)
      : http(client), options(client.options()), pool(detail::PoolOf(client)), count(n), make(std::move(maker)) {
    ++pool.openQueues;
  }

  ~Impl() {
    // Transfers nobody took are no one's: stop them and remove their files.
    for (Slot& slot : started) Drop(slot);
    if (--pool.openQueues == 0) {
      pool.serviceGone = false;
      pool.silentInARow = 0;
    }
  }

  size_t Window() const { return static_cast<size_t>(std::max(1, options.connections)); }

  // Results that arrived ahead of the consumer are held; allowing twice the
  // connections keeps every connection busy while bounding what is held.
  size_t Lookahead() const { return Window() == 1 ? 1 : 2 * Window(); }

  void Start(Slot& slot) {
    slot.owner = this;
    slot.result.requested = true;
    CURL* easy = pool.multi ? pool.Acquire() : nullptr;
    if (!easy) {
      slot.result.requested = false;
      slot.state = SlotState::Done;
      if (http.onNoClient) http.onNoClient();
      return;
    }
    if (!slot.transfer.toFile.empty()) {
      // A new file only: a name taken by anything, a link included, is no
      // place for the body.
      slot.sink.file = files::CreateNewHostFile(slot.transfer.toFile);
      if (!slot.sink.file) {
        pool.Release(easy);
        slot.result.requested = false;  // nothing could be kept, so nothing was asked
        slot.state = SlotState::Done;
        return;
      }
      slot.ownsFile = true;
      slot.sink.cap = options.maxFileBytes;
      if (pool.serviceGone) return GiveUp(slot, easy);
    } else {
      slot.sink.memory = &slot.result.body;
      slot.sink.cap = options.maxBodyBytes;
      if (pool.serviceGone) return GiveUp(slot, easy);
    }
    slot.escapedUrl = EscapeUrlBytes(slot.transfer.url);
    slot.watch = detail::TransferWatch(options);
    detail::ConfigureEasy(easy, options, slot.escapedUrl, pool.headers, &slot.sink, &slot.watch);
    if (!slot.transfer.cookie.empty()) {
      curl_easy_setopt(easy, CURLOPT_COOKIE, slot.transfer.cookie.c_str());
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    }
    curl_easy_setopt(easy, CURLOPT_PRIVATE, static_cast<void*>(&slot));
    slot.easy = easy;
    curl_multi_add_handle(pool.multi, easy);
    ++running;
  }

  // A transfer not made because the service is taken for gone: requested,
  // but nothing arrived (an empty file, for a file transfer).
  void GiveUp(Slot& slot, CURL* easy) {
    pool.Release(easy);
    if (slot.sink.file) std::fclose(slot.sink.file);
    slot.sink.file = nullptr;
    slot.state = SlotState::Done;
  }

  void Finish(Slot& slot, CURLcode rc) {
    if (!slot.easy) return;
    curl_easy_getinfo(slot.easy, CURLINFO_RESPONSE_CODE, &slot.result.status);
    long headerBytes = 0;
    curl_easy_getinfo(slot.easy, CURLINFO_HEADER_SIZE, &headerBytes);
    // A transfer past its time bound ended as one that timed out: when
    // nothing at all came, it too says the service may be gone.
    const bool timedOut = rc == CURLE_OPERATION_TIMEDOUT || (rc == CURLE_ABORTED_BY_CALLBACK && slot.watch.timedOut);
    if (rc != CURLE_ABORTED_BY_CALLBACK || timedOut)
      pool.NoteEnd(timedOut && headerBytes == 0 && slot.result.body.empty() && slot.sink.written == 0);
    slot.result.complete = rc == CURLE_OK && !slot.sink.writeFailed && detail::FramedWhole(slot.sink);
    slot.result.fileWriteFailed = slot.sink.writeFailed;
    if (slot.sink.overflow) slot.result.body.clear();
    if (slot.sink.file) {
      // An oversized body is no body, in a file as in memory.
      if (slot.sink.overflow) files::EmptyOpenFile(slot.sink.file);
      if (std::fclose(slot.sink.file) != 0) {
        slot.result.complete = false;
        slot.result.fileWriteFailed = true;
      }
      slot.sink.file = nullptr;
    }
    curl_multi_remove_handle(pool.multi, slot.easy);
    pool.Release(slot.easy);
    slot.easy = nullptr;
    slot.state = SlotState::Done;
    --running;
  }

  void Drop(Slot& slot) {
    slot.watch.timedOut = false;  // dropped unread: says nothing about the service
    Finish(slot, CURLE_ABORTED_BY_CALLBACK);
    if (slot.ownsFile) std::remove(slot.transfer.toFile.c_str());
  }

  size_t NextToStart() const { return first + started.size(); }

  void Fill() {
    while (NextToStart() < count && running < static_cast<int>(Window()) && NextToStart() < first + Lookahead()) {
      started.emplace_back();
      started.back().transfer = make(NextToStart() - 1);
      Start(started.back());
    }
  }

  // Drives every transfer of the client's pool, this queue's and those of
  // the queues around it, and hands each finished one to its own queue.
  void Pump() {
    int stillRunning = 0;
    curl_multi_perform(pool.multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(pool.multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      const CURLcode rc = msg->data.result;
      void* data = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &data);
      if (auto* slot = static_cast<Slot*>(data)) slot->owner->Finish(*slot, rc);
    }
  }

  HttpResult Take(size_t index) {
    if (index >= count || index < first) return {};
    while (first < index) {
      if (!started.empty()) {
        Drop(started.front());
        started.pop_front();
      }
      ++first;
    }
    Fill();
    if (started.empty()) return {};
    Slot& slot = started.front();
    while (slot.state != SlotState::Done) {
      Pump();
      if (slot.state == SlotState::Done) break;
      Fill();  // connections freed by transfers that finished behind this one
      curl_multi_poll(pool.multi, nullptr, 0, 100, nullptr);
    }
    HttpResult out = std::move(slot.result);
    started.pop_front();
    ++first;
    // Keep the connections busy while the caller works on this result, and
    // send the new requests now rather than at the next wait; with one
    // connection the next transfer waits until it is taken.
    if (Window() > 1) {
      Fill();
      Pump();
    }
    return out;
  }
};

TransferQueue::TransferQueue(HttpClient& http, std::vector<Transfer> transfers) {
  const size_t count = transfers.size();
  impl_ = std::make_unique<Impl>(http, count,
                                 [list = std::move(transfers)](size_t i) mutable { return std::move(list[i]); });
}

TransferQueue::TransferQueue(HttpClient& http, size_t count, std::function<Transfer(size_t)> make)
    : impl_(std::make_unique<Impl>(http, count, std::move(make))) {}

TransferQueue::~TransferQueue() = default;

size_t TransferQueue::size() const { return impl_->count; }

HttpResult TransferQueue::Take(size_t index) { return impl_->Take(index); }

}  // namespace qz
