#include "web/transfer_queue.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <deque>

#include "web/curl_setup.h"

namespace qz {

namespace {

enum class SlotState { Waiting, Running, Done };

struct Slot {
  Transfer transfer;
  SlotState state = SlotState::Waiting;
  HttpResult result;
  detail::BodySink sink;
  std::string escapedUrl;
  CURL* easy = nullptr;
};

}  // namespace

struct TransferQueue::Impl {
  HttpClient& http;
  HttpOptions options;
  std::vector<Slot> slots;
  CURLM* multi = nullptr;
  curl_slist* headers = nullptr;
  std::vector<CURL*> idle;  // handles kept for reuse; the multi handle keeps the connections
  size_t nextToStart = 0;
  size_t nextToTake = 0;
  int running = 0;

  Impl(HttpClient& client, std::vector<Transfer> transfers) : http(client), options(client.options()) {
    detail::GlobalCurlInit();
    slots.resize(transfers.size());
    for (size_t i = 0; i < transfers.size(); ++i) slots[i].transfer = std::move(transfers[i]);
    multi = curl_multi_init();
    headers = detail::NoCacheHeaders();
    if (multi) {
      const long connections = std::max(1, options.connections);
      curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, connections);
      curl_multi_setopt(multi, CURLMOPT_MAX_HOST_CONNECTIONS, connections);
    }
  }

  ~Impl() {
    for (auto& slot : slots) Finish(slot, CURLE_ABORTED_BY_CALLBACK, /*remove=*/true);
    // Files of transfers nobody took are no one's: remove them.
    for (size_t i = nextToTake; i < slots.size(); ++i)
      if (!slots[i].transfer.toFile.empty() && slots[i].state != SlotState::Waiting)
        std::remove(slots[i].transfer.toFile.c_str());
    for (CURL* easy : idle) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
  }

  size_t Window() const { return static_cast<size_t>(std::max(1, options.connections)); }

  // Results that arrived ahead of the consumer are held; allowing twice the
  // connections keeps every connection busy while bounding what is held.
  size_t Lookahead() const { return Window() == 1 ? 1 : 2 * Window(); }

  void Start(Slot& slot) {
    slot.state = SlotState::Running;
    slot.result.requested = true;
    CURL* easy = nullptr;
    if (!idle.empty()) {
      easy = idle.back();
      idle.pop_back();
      curl_easy_reset(easy);
    } else {
      easy = curl_easy_init();
    }
    if (!easy || !multi) {
      if (easy) idle.push_back(easy);
      slot.result.requested = false;
      slot.state = SlotState::Done;
      if (http.onNoClient) http.onNoClient();
      return;
    }
    if (!slot.transfer.toFile.empty()) {
      slot.sink.file = std::fopen(slot.transfer.toFile.c_str(), "wb");
      if (!slot.sink.file) {
        idle.push_back(easy);
        slot.state = SlotState::Done;  // requested, not complete: nothing could be kept
        return;
      }
    } else {
      slot.sink.memory = &slot.result.body;
      slot.sink.cap = options.maxBodyBytes;
    }
    slot.escapedUrl = EscapeUrlBytes(slot.transfer.url);
    detail::ConfigureEasy(easy, options, slot.escapedUrl, headers, &slot.sink);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &slot);
    slot.easy = easy;
    curl_multi_add_handle(multi, easy);
    ++running;
  }

  void Finish(Slot& slot, CURLcode rc, bool remove) {
    if (!slot.easy) return;
    curl_easy_getinfo(slot.easy, CURLINFO_RESPONSE_CODE, &slot.result.status);
    slot.result.complete = rc == CURLE_OK && !slot.sink.writeFailed;
    if (slot.sink.overflow) slot.result.body.clear();
    if (slot.sink.file) {
      if (std::fclose(slot.sink.file) != 0) slot.result.complete = false;
      slot.sink.file = nullptr;
    }
    if (remove) curl_multi_remove_handle(multi, slot.easy);
    idle.push_back(slot.easy);
    slot.easy = nullptr;
    slot.state = SlotState::Done;
    --running;
  }

  void Fill() {
    while (nextToStart < slots.size() && running < static_cast<int>(Window()) &&
           nextToStart < nextToTake + Lookahead()) {
      Start(slots[nextToStart++]);
    }
  }

  void Pump() {
    int stillRunning = 0;
    curl_multi_perform(multi, &stillRunning);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Slot* slot = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&slot));
      const CURLcode rc = msg->data.result;
      curl_multi_remove_handle(multi, msg->easy_handle);
      if (slot) Finish(*slot, rc, /*remove=*/false);
    }
  }

  HttpResult Take(size_t index) {
    if (index >= slots.size()) return {};
    nextToTake = std::max(nextToTake, index);
    Slot& slot = slots[index];
    while (slot.state != SlotState::Done) {
      Fill();
      if (slot.state == SlotState::Done) break;
      Pump();
      if (slot.state != SlotState::Done) curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    nextToTake = index + 1;
    // Keep the connections busy while the caller works on this result; with
    // one connection the next transfer waits until it is taken.
    if (Window() > 1) Fill();
    HttpResult out = std::move(slot.result);
    slot.result = HttpResult{};
    slot.transfer = Transfer{};
    return out;
  }
};

TransferQueue::TransferQueue(HttpClient& http, std::vector<Transfer> transfers)
    : impl_(std::make_unique<Impl>(http, std::move(transfers))) {}

TransferQueue::~TransferQueue() = default;

size_t TransferQueue::size() const { return impl_->slots.size(); }

HttpResult TransferQueue::Take(size_t index) { return impl_->Take(index); }

}  // namespace qz
