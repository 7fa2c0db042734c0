#pragma once
// What one answer of the short-post and board lists says about itself: whole,
// the service too busy, the space closed to this visitor, the session ended,
// or no answer of the expected shape at all.

#include <nlohmann/json.hpp>

#include <string>

namespace qz::mood {

enum class PageOutcome {
  Answered,      // code 0 and a list (possibly empty)
  Busy,          // the service asks the visitor to come back later
  SignedOut,     // the session is not (or no longer) signed in
  NotPermitted,  // the space (or this list of it) is closed to the visitor
  Malformed,     // no JSON, too deep or too large, or not of the list's shape
};

struct AnswerStatus {
  PageOutcome outcome = PageOutcome::Malformed;
  long long code = 0;
  std::string message;  // GBK, as the service wrote it
};

// The outcome an answer's "code" and "message" give; Answered for code 0 (the
// caller still checks the list's shape). `json` discarded or no object:
// Malformed.
AnswerStatus StatusOfAnswer(const nlohmann::json& json);

}  // namespace qz::mood
