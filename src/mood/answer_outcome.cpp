#include "mood/answer_outcome.h"

#include "platform/gbk.h"
#include "session/answer_json.h"

namespace qz::mood {

namespace {

constexpr long long kSignedOutCodes[] = {-3000};
// -5008 "服务器繁忙", -10000 "使用人数过多": both pass after a while.
constexpr long long kBusyCodes[] = {-5008, -10000};

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

AnswerStatus StatusOfAnswer(const nlohmann::json& json) {
  AnswerStatus status;
  if (json.is_discarded() || !json.is_object()) return status;
  status.code = WholeNumber(json, "code", 0);
  status.message = GbkText(json, "message");
  if (status.code == 0) {
    status.outcome = PageOutcome::Answered;
    return status;
  }
  for (long long c : kSignedOutCodes)
    if (status.code == c) status.outcome = PageOutcome::SignedOut;
  for (long long c : kBusyCodes)
    if (status.code == c) status.outcome = PageOutcome::Busy;
  // A busy answer under a code not listed above still says so in its text.
  if (status.outcome == PageOutcome::Malformed &&
      (Contains(status.message, gbk::fromUtf8("使用人数过多")) || Contains(status.message, gbk::fromUtf8("繁忙"))))
    status.outcome = PageOutcome::Busy;
  // Any other refusal: the list is not for this visitor.
  if (status.outcome == PageOutcome::Malformed) status.outcome = PageOutcome::NotPermitted;
  return status;
}

}  // namespace qz::mood
