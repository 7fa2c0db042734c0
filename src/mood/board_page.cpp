/*
 * Reads one message-board answer into a BoardPage: first its status, then the total, the author
 * note, and each message with its replies. Any status other than Answered returns at once with no
 * messages. A missing commentList gives an answered empty page. A list of another type, or a
 * message without an id, makes the page Malformed and drops the messages already read, so the
 * caller never gets half a page.
 */
#include "mood/board_page.h"

#include "session/answer_json.h"

namespace qz::mood {

namespace {

using nlohmann::json;

// The first of `keys` that has a text.
std::string FirstText(const json& item, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    // Keys are tried in order, so an empty text under one key falls through to the next.
    std::string text = GbkText(item, key);
    if (!text.empty()) return text;
  }
  return {};
}

}  // namespace

BoardPage ReadBoardPage(std::string_view answer) {
  BoardPage page;
  const json value = ParseAnswerJson(answer);
  page.status = StatusOfAnswer(value);
  if (page.status.outcome != PageOutcome::Answered) return page;
  const json& data = Member(value, {"data"});
  // -1 stands for a total the answer did not give.
  page.total = WholeNumber(data, "total", -1);
  const json& list = Member(data, {"commentList"});
  page.note = GbkText(Member(value, {"data", "authorInfo"}), "htmlMsg");
  if (list.is_null()) return page;
  if (!list.is_array()) {
    page.status.outcome = PageOutcome::Malformed;
    return page;
  }
  for (const json& item : list) {
    BoardMessage m;
    m.id = GbkText(item, "id");
    if (m.id.empty()) {
      page.status.outcome = PageOutcome::Malformed;
      page.messages.clear();
      return page;
    }
    m.uin = GbkText(item, "uin");
    m.name = FirstText(item, {"nickname", "nick", "name"});
    m.time = WholeNumber(item, "pubtime", WholeNumber(item, "time", 0));
    m.html = FirstText(item, {"htmlContent", "ubbContent"});
    m.secret = WholeNumber(item, "secret", 0) != 0;
    const json& replies = Member(item, {"replyList"});
    if (replies.is_array())
      for (const json& r : replies) {
        // A reply that is not an object is skipped, unlike a message without an id, which fails
        // the page.
        if (!r.is_object()) continue;
        BoardReply reply;
        reply.uin = GbkText(r, "uin");
        reply.name = FirstText(r, {"nick", "nickname", "name"});
        reply.content = GbkText(r, "content");
        reply.time = WholeNumber(r, "time", 0);
        m.replies.push_back(std::move(reply));
      }
    page.messages.push_back(std::move(m));
  }
  return page;
}

}  // namespace qz::mood
