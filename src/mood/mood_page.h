#pragma once
// One page of the list of short posts (说说, emotion_cgi_msglist_v6) and one
// post's detail (emotion_cgi_msgdetail_v6) read into plain records. Texts are
// GBK, times seconds since 1970 (0 when the answer gives none).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mood/answer_outcome.h"

namespace qz::mood {

struct MoodReply {
  std::string uin, name, content;
  long long time = 0;
};

struct MoodComment {
  std::string uin, name, content;
  long long time = 0;
  std::vector<MoodReply> replies;  // list_3
};

// The post a forward repeats.
struct Forward {
  std::string tid, uin, name, content;
};

struct MoodPost {
  std::string tid;
  long long time = 0;
  std::string text;
  bool truncated = false;             // the list cut the text; the detail has it whole
  std::vector<std::string> pictures;  // the largest address of each picture listed
  std::vector<std::string> videos;    // the file address of each video of the post's own
  long long pictureTotal = 0;         // may exceed pictures.size(): the list shows 9
  long long commentTotal = 0;
  std::vector<MoodComment> comments;  // those the answer carries
  std::optional<Forward> forward;
  std::string place;   // lbs.idname
  std::string device;  // source_name
};

struct MoodPage {
  AnswerStatus status;
  std::vector<MoodPost> posts;
  long long total = -1;  // the service's count of posts; -1 when it gives none
};

// A page of the list: JSONP or JSON. An answer of code 0 whose msglist is
// null or missing is an empty page (the service's end of the list); one whose
// msglist is neither a list nor null is Malformed, as is a post without tid.
MoodPage ReadMoodPage(std::string_view answer);

// One post's detail: the post (text whole) in `post`; status as above.
AnswerStatus ReadMoodDetail(std::string_view answer, MoodPost& post);

// The picture list of one post (emotion_cgi_get_pics_v6): every address.
AnswerStatus ReadMoodPictures(std::string_view answer, std::vector<std::string>& urls);

}  // namespace qz::mood
