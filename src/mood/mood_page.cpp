/*
 * Reads the answers of the post list, a post's detail and its picture list into MoodPost records.
 * ParseAnswerJson and StatusOfAnswer first decide whether the service answered at all; only an
 * Answered status leads on to the fields, which GbkText and WholeNumber read with defaults.
 * ReadPost serves both the list and the detail, so one mapping of fields covers both. A list page
 * is rejected whole when any post lacks its id. The detail replaces the caller's post only when it
 * reads.
 */
#include "mood/mood_page.h"

#include "platform/gbk.h"
#include "session/answer_json.h"

namespace qz::mood {

namespace {

using nlohmann::json;

// The largest size a picture offers: url3, then url2, bigurl, url1, smallurl.
std::string LargestPicture(const json& pic) {
  // Returns the first non-empty key in this order: with url3 empty and url2 set, url2 is returned.
  // An entry with none gives an empty string, which the caller drops.
  for (const char* key : {"url3", "url2", "bigurl", "url1", "smallurl"}) {
    std::string url = GbkText(pic, key);
    if (!url.empty()) return url;
  }
  return {};
}

// Fills a comment or a reply alike. Missing fields leave empty text and a time of 0.
template <class Remark>
void ReadRemark(const json& item, Remark& r) {
  r.uin = GbkText(item, "uin");
  r.name = GbkText(item, "name");
  r.content = GbkText(item, "content");
  r.time = WholeNumber(item, "create_time", 0);
}

std::vector<MoodComment> ReadComments(const json& list) {
  std::vector<MoodComment> comments;
  // A missing or non-list comment list means no comments, not a malformed post.
  if (!list.is_array()) return comments;
  for (const json& item : list) {
    // Entries that are not objects are skipped, so one odd comment does not cost the post.
    if (!item.is_object()) continue;
    MoodComment c;
    ReadRemark(item, c);
    const json& replies = Member(item, {"list_3"});
    if (replies.is_array())
      for (const json& r : replies) {
        if (!r.is_object()) continue;
        MoodReply reply;
        ReadRemark(r, reply);
        c.replies.push_back(std::move(reply));
      }
    comments.push_back(std::move(c));
  }
  return comments;
}

// The file address of a video entry; empty for a player of another site
// (play_url), which has no file to save.
std::string VideoFile(const json& video) {
  // A non-empty play_url marks a player hosted elsewhere, so the entry yields no file even if it
  // also has a url.
  if (!video.is_object() || !GbkText(video, "play_url").empty()) return {};
  for (const char* key : {"url", "video_url", "url3"}) {
    std::string url = GbkText(video, key);
    if (!url.empty()) return url;
  }
  return {};
}

// One post of the list or the detail; false when it has no id.
bool ReadPost(const json& item, MoodPost& post) {
  if (!item.is_object()) return false;
  post.tid = GbkText(item, "tid");
  // A post without tid fails, because the tid is the post's key in walks and archives.
  if (post.tid.empty()) return false;
  post.time = WholeNumber(item, "created_time", 0);
  post.text = GbkText(item, "content");
  // Marks that the list cut the text, so the full text must come from the detail.
  post.truncated = WholeNumber(item, "has_more_con", 0) != 0;
  const json& pics = Member(item, {"pic"});
  if (pics.is_array())
    for (const json& pic : pics) {
      // A picture entry may stand for a video: its file is the video's.
      if (pic.is_object() && WholeNumber(pic, "is_video", 0) != 0) {
        std::string video = VideoFile(Member(pic, {"video_info"}));
        if (!video.empty()) post.videos.push_back(std::move(video));
        continue;
      }
      std::string url = pic.is_object() ? LargestPicture(pic) : std::string{};
      if (!url.empty()) post.pictures.push_back(std::move(url));
    }
  const json& videos = Member(item, {"video"});
  if (videos.is_array())
    for (const json& video : videos) {
      std::string url = VideoFile(video);
      if (!url.empty()) post.videos.push_back(std::move(url));
    }
  // Without pictotal, the total is the number of pictures read. The list may carry fewer pictures
  // than pictotal.
  post.pictureTotal = WholeNumber(item, "pictotal", static_cast<long long>(post.pictures.size()));
  post.comments = ReadComments(Member(item, {"commentlist"}));
  // Likewise, cmtnum may exceed the comments this answer carries.
  post.commentTotal = WholeNumber(item, "cmtnum", static_cast<long long>(post.comments.size()));
  const std::string rtTid = GbkText(item, "rt_tid");
  if (!rtTid.empty()) {
    Forward f;
    f.tid = rtTid;
    f.uin = GbkText(item, "rt_uin");
    f.name = GbkText(item, "rt_uinname");
    const json& con = Member(item, {"rt_con"});
    // rt_con comes either as an object holding content or as plain text, and both forms are read.
    f.content = con.is_object() ? GbkText(con, "content") : GbkText(item, "rt_con");
    post.forward = std::move(f);
  }
  const json& lbs = Member(item, {"lbs"});
  // idname is used first, and name only when idname is empty.
  post.place = GbkText(lbs, "idname");
  if (post.place.empty()) post.place = GbkText(lbs, "name");
  post.device = GbkText(item, "source_name");
  return true;
}

}  // namespace

MoodPage ReadMoodPage(std::string_view answer) {
  MoodPage page;
  const json value = ParseAnswerJson(answer);
  page.status = StatusOfAnswer(value);
  if (page.status.outcome != PageOutcome::Answered) return page;
  // Stays -1 when the answer gives no total.
  page.total = WholeNumber(value, "total", -1);
  const json& list = Member(value, {"msglist"});
  // A null or missing msglist on an Answered page is the end of the list: an empty page, still
  // Answered.
  if (list.is_null()) return page;
  if (!list.is_array()) {
    page.status.outcome = PageOutcome::Malformed;
    return page;
  }
  for (const json& item : list) {
    MoodPost post;
    if (!ReadPost(item, post)) {
      page.status.outcome = PageOutcome::Malformed;
      // The posts already read are dropped, so a Malformed page never hands back part of its
      // posts.
      page.posts.clear();
      return page;
    }
    page.posts.push_back(std::move(post));
  }
  return page;
}

AnswerStatus ReadMoodDetail(std::string_view answer, MoodPost& post) {
  const json value = ParseAnswerJson(answer);
  AnswerStatus status = StatusOfAnswer(value);
  if (status.outcome != PageOutcome::Answered) return status;
  MoodPost read;
  if (!ReadPost(value, read)) {
    status.outcome = PageOutcome::Malformed;
    return status;
  }
  // The detail is asked for with not_trunc_con=1, so its text counts as whole whatever
  // has_more_con says.
  read.truncated = false;
  // The caller's post changes only on success; on any failure it keeps what it held.
  post = std::move(read);
  return status;
}

AnswerStatus ReadMoodPictures(std::string_view answer, std::vector<std::string>& urls) {
  const json value = ParseAnswerJson(answer);
  AnswerStatus status = StatusOfAnswer(value);
  if (status.outcome != PageOutcome::Answered) return status;
  const json& list = Member(value, {"imageUrls"});
  // A missing or non-list imageUrls makes the answer Malformed and leaves urls as they were.
  if (!list.is_array()) {
    status.outcome = PageOutcome::Malformed;
    return status;
  }
  urls.clear();
  for (const json& url : list)
    if (url.is_string()) urls.push_back(gbk::fromUtf8(url.get_ref<const std::string&>()));
  return status;
}

}  // namespace qz::mood
