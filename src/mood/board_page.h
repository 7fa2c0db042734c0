#pragma once
// One page of the message board (留言板, get_msgb) read into plain records.
// Texts are GBK, times seconds since 1970 (0 when the answer gives none).

#include <string>
#include <string_view>
#include <vector>

#include "mood/answer_outcome.h"

namespace qz::mood {

struct BoardReply {
  std::string uin, name, content;
  long long time = 0;
};

struct BoardMessage {
  std::string id, uin, name;
  long long time = 0;
  std::string html;  // htmlContent (else ubbContent) as the service gives it
  bool secret = false;
  std::vector<BoardReply> replies;
};

struct BoardPage {
  AnswerStatus status;
  std::vector<BoardMessage> messages;
  long long total = -1;  // data.total; -1 when it gives none
  std::string note;      // data.authorInfo.htmlMsg: the owner's words above the board (HTML)
};

// A page of the board: JSONP or JSON. code 0 without data.commentList is an
// empty page; a commentList that is no list, or a message without id, is
// Malformed.
BoardPage ReadBoardPage(std::string_view answer);

}  // namespace qz::mood
