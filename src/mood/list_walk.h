#pragma once
// The walk through a paged list of the signed-in interface: pages asked from
// offset 0 until one comes back empty, each offset advanced by the number of
// records the page brought (the service may bring fewer than asked, so
// advancing by the page size would skip records). Records are kept once by
// their key (a post that moves while the walk runs shows up on two pages); a
// busy page is asked again a few times; the number of pages is bounded.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "mood/answer_outcome.h"

namespace qz::mood {

enum class WalkEnd {
  Complete,      // an empty page ended the list
  Busy,          // a page stayed busy after every retry
  SignedOut,     // the session ended
  NotPermitted,  // the list is closed to this visitor
  Malformed,     // a page was not of the list's shape
  NoAnswer,      // a page brought no answer at all (the transfer failed)
  Repeating,     // a page brought no record the walk did not already hold
  PageLimit,     // the page bound was reached before the list ended
};

struct WalkLimits {
  int pageSize = 20;
  int maxPages = 1000;
  int busyRetries = 3;  // asks after the first busy answer of a page
};

template <class Record>
struct WalkResult {
  WalkEnd end = WalkEnd::Complete;
  std::vector<Record> records;  // in the order first seen
  long long serviceTotal = -1;  // the last total a page gave; -1: none
  int pages = 0;                // answers read, busy ones included
  int duplicates = 0;           // records seen again on a later page
  AnswerStatus lastStatus;      // the answer that ended the walk
  // The service's total and the records found differ (a closed post is
  // counted but not listed, or the list changed while it was walked).
  bool TotalDiffers() const { return serviceTotal >= 0 && serviceTotal != static_cast<long long>(records.size()); }
};

// `fetch(offset, size)` asks one page: its answer, or nothing when no answer
// came. `read(answer)` makes a page with `status`, `total` and the records in
// `records(page)`; `key(record)` tells records apart. `pause(attempt)`, when
// given, is called before each repeated ask of a busy page.
template <class Record, class Page, class Read, class Records, class Key>
WalkResult<Record> WalkList(const std::function<std::optional<std::string>(long long, int)>& fetch, Read read,
                            Records records, Key key, const WalkLimits& limits,
                            const std::function<void(int)>& pause = {}) {
  WalkResult<Record> result;
  std::set<std::string> seen;
  long long offset = 0;
  for (int asked = 0; asked < limits.maxPages; ++asked) {
    Page page;
    for (int attempt = 0;; ++attempt) {
      const std::optional<std::string> answer = fetch(offset, limits.pageSize);
      if (!answer) {
        result.end = WalkEnd::NoAnswer;
        return result;
      }
      ++result.pages;
      page = read(*answer);
      if (page.status.outcome != PageOutcome::Busy || attempt >= limits.busyRetries) break;
      if (pause) pause(attempt + 1);
    }
    result.lastStatus = page.status;
    switch (page.status.outcome) {
      case PageOutcome::Answered:
        break;
      case PageOutcome::Busy:
        result.end = WalkEnd::Busy;
        return result;
      case PageOutcome::SignedOut:
        result.end = WalkEnd::SignedOut;
        return result;
      case PageOutcome::NotPermitted:
        result.end = WalkEnd::NotPermitted;
        return result;
      case PageOutcome::Malformed:
        result.end = WalkEnd::Malformed;
        return result;
    }
    if (page.total >= 0) result.serviceTotal = page.total;
    auto& found = records(page);
    if (found.empty()) {
      result.end = WalkEnd::Complete;
      return result;
    }
    const size_t before = result.records.size();
    for (auto& record : found) {
      if (seen.insert(key(record)).second) result.records.push_back(std::move(record));
      else ++result.duplicates;
    }
    if (result.records.size() == before) {
      result.end = WalkEnd::Repeating;
      return result;
    }
    offset += static_cast<long long>(found.size());
  }
  result.end = WalkEnd::PageLimit;
  return result;
}

}  // namespace qz::mood
