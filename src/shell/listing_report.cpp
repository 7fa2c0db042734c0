/*
 * Keeps a listing's page tally in the action report, counting pages answered and pages lost, and
 * turns it into an error or a closing line. BeginListing must run first, since the counts carry
 * over from earlier listings.
 */
#include "shell/listing_report.h"

#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz {

void BeginListing(AppContext& app) {
  app.report.listingPagesLost = 0;
  app.report.listingAnswered = false;
}

void NoteListingPage(AppContext& app, long status, bool read) {
  // Any status above zero counts as an answer, even when its body held no list.
  if (status > 0) app.report.listingAnswered = true;
  // A page the user stopped is no loss of the service's.
  if (!read && !app.Cancelled()) ++app.report.listingPagesLost;
}

std::string ListingPageText(AppContext& app, const HttpResult& answer, bool (*isList)(std::string_view)) {
  const bool whole = CameWhole(answer) && isList(answer.body);
  NoteListingPage(app, answer.requested ? answer.status : 0, whole);
  return whole ? PageText(answer) : std::string();
}

bool ListingReachedService(AppContext& app, const std::string& gbkWhat) {
  const ActionReport& report = app.report;
  // True when some page was answered, when nothing was lost, or when the action was cancelled.
  // Only a listing with lost pages and no answer at all gets the error box.
  if (report.listingAnswered || report.listingPagesLost == 0 || app.Cancelled()) return true;
  app.view.ErrorBox(G("无法连接到服务器，") + gbkWhat + G("没有读到，请检查网络后再试"), G("错误"));
  return false;
}

std::string ListingLossText(const AppContext& app, const std::string& gbkWhat) {
  const int lost = app.report.listingPagesLost;
  if (lost == 0) return {};
  return G("\r\n其中 ") + text::numberToText(static_cast<long long>(lost)) + G(" 页") + gbkWhat + G("没有读到");
}

bool EnclosesList(std::string_view answer, std::string_view open, std::string_view close) {
  // A zero byte marks a binary or broken body, not a list.
  if (answer.find('\0') != std::string_view::npos) return false;
  const size_t opened = answer.find(open);
  if (opened == std::string_view::npos) return false;
  // The last close is searched for, so a close inside a record cannot end the list early. The list
  // still needs the last close to come after the opening.
  const size_t closed = answer.rfind(close);
  return closed != std::string_view::npos && closed > opened;
}

}  // namespace qz
