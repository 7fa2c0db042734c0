/*
 * Writes and reads the JSON archives a download keeps: short posts under schema "qzdl-moods",
 * board messages under "qzdl-board", both stamped with kArchiveVersion. Texts go out through U
 * (gbk::toUtf8) and come back through GbkText. Each record is written by PostJson or MessageJson
 * and read by ReadSavedPost or ReadMessage; comments and replies share RemarkJson and ReadRemark.
 * ReadArchive gives a whole archive or nothing: a wrong schema or version, a list that is not an
 * array, or any record without its key rejects it.
 */
#include "mood/mood_archive.h"

#include "platform/gbk.h"
#include "session/answer_json.h"

namespace qz::mood {

namespace {

using nlohmann::json;

constexpr std::string_view kMoodSchema = "qzdl-moods";
constexpr std::string_view kBoardSchema = "qzdl-board";

std::string U(const std::string& gbkText) { return gbk::toUtf8(gbkText); }

template <class Remark>
json RemarkJson(const Remark& r) {
  // Comments, their replies and board replies use the same four keys, so ReadRemark reads any of
  // them back.
  return json{{"uin", U(r.uin)}, {"name", U(r.name)}, {"content", U(r.content)}, {"time", r.time}};
}

template <class Remark>
void ReadRemark(const json& item, Remark& r) {
  r.uin = GbkText(item, "uin");
  r.name = GbkText(item, "name");
  r.content = GbkText(item, "content");
  // The default 0 stands for a remark with no time.
  r.time = WholeNumber(item, "time", 0);
}

json PostJson(const SavedMood& saved) {
  const MoodPost& p = saved.post;
  json pictures = json::array();
  for (size_t i = 0; i < p.pictures.size(); ++i)
    pictures.push_back(json{{"url", U(p.pictures[i])}, {"file", i < saved.files.size() ? U(saved.files[i]) : ""}});
  json videos = json::array();
  for (size_t i = 0; i < p.videos.size(); ++i)
    videos.push_back(
        json{{"url", U(p.videos[i])}, {"file", i < saved.videoFiles.size() ? U(saved.videoFiles[i]) : ""}});
  json comments = json::array();
  for (const MoodComment& c : p.comments) {
    json item = RemarkJson(c);
    json replies = json::array();
    for (const MoodReply& r : c.replies) replies.push_back(RemarkJson(r));
    item["replies"] = std::move(replies);
    comments.push_back(std::move(item));
  }
  // whole and both totals are written so that the next run's Merge can tell whether a kept post
  // may be reused as it is.
  json post{{"tid", U(p.tid)},
            {"time", p.time},
            {"text", U(p.text)},
            {"whole", saved.whole},
            {"pictureTotal", p.pictureTotal},
            {"pictures", std::move(pictures)},
            {"videos", std::move(videos)},
            {"commentTotal", p.commentTotal},
            {"comments", std::move(comments)},
            {"place", U(p.place)},
            {"device", U(p.device)}};
  if (p.forward)
    post["forward"] = json{{"tid", U(p.forward->tid)},
                           {"uin", U(p.forward->uin)},
                           {"name", U(p.forward->name)},
                           {"content", U(p.forward->content)}};
  return post;
}

bool ReadSavedPost(const json& item, SavedMood& saved) {
  if (!item.is_object()) return false;
  MoodPost& p = saved.post;
  p.tid = GbkText(item, "tid");
  // Posts are matched by tid, so a record without one rejects the whole archive.
  if (p.tid.empty()) return false;
  p.time = WholeNumber(item, "time", 0);
  p.text = GbkText(item, "text");
  // Only a JSON true marks a post whole; anything else makes the next run ask for the post again.
  saved.whole = Member(item, {"whole"}).is_boolean() && Member(item, {"whole"}).get<bool>();
  const json& pictures = Member(item, {"pictures"});
  if (pictures.is_array())
    for (const json& pic : pictures) {
      p.pictures.push_back(GbkText(pic, "url"));
      // url and file are pushed together, so files and pictures stay index for index.
      saved.files.push_back(GbkText(pic, "file"));
    }
  // An absent pictureTotal falls back to the number of pictures read, e.g. 3 entries give 3.
  p.pictureTotal = WholeNumber(item, "pictureTotal", static_cast<long long>(p.pictures.size()));
  const json& videos = Member(item, {"videos"});
  if (videos.is_array())
    for (const json& video : videos) {
      p.videos.push_back(GbkText(video, "url"));
      saved.videoFiles.push_back(GbkText(video, "file"));
    }
  const json& comments = Member(item, {"comments"});
  if (comments.is_array())
    for (const json& c : comments) {
      MoodComment comment;
      ReadRemark(c, comment);
      const json& replies = Member(c, {"replies"});
      if (replies.is_array())
        for (const json& r : replies) {
          MoodReply reply;
          ReadRemark(r, reply);
          comment.replies.push_back(std::move(reply));
        }
      p.comments.push_back(std::move(comment));
    }
  // Likewise an absent commentTotal becomes the number of comments read.
  p.commentTotal = WholeNumber(item, "commentTotal", static_cast<long long>(p.comments.size()));
  p.place = GbkText(item, "place");
  p.device = GbkText(item, "device");
  const json& forward = Member(item, {"forward"});
  if (forward.is_object())
    p.forward = Forward{GbkText(forward, "tid"), GbkText(forward, "uin"), GbkText(forward, "name"),
                        GbkText(forward, "content")};
  return true;
}

json MessageJson(const BoardMessage& m) {
  json replies = json::array();
  for (const BoardReply& r : m.replies) replies.push_back(RemarkJson(r));
  return json{{"id", U(m.id)},
              {"uin", U(m.uin)},
              {"name", U(m.name)},
              {"time", m.time},
              {"html", U(m.html)},
              {"secret", m.secret},
              {"replies", std::move(replies)}};
}

bool ReadMessage(const json& item, BoardMessage& m) {
  if (!item.is_object()) return false;
  m.id = GbkText(item, "id");
  // Board messages are matched by id, so one without it rejects the archive.
  if (m.id.empty()) return false;
  m.uin = GbkText(item, "uin");
  m.name = GbkText(item, "name");
  m.time = WholeNumber(item, "time", 0);
  m.html = GbkText(item, "html");
  m.secret = Member(item, {"secret"}).is_boolean() && Member(item, {"secret"}).get<bool>();
  const json& replies = Member(item, {"replies"});
  if (replies.is_array())
    for (const json& r : replies) {
      BoardReply reply;
      ReadRemark(r, reply);
      m.replies.push_back(std::move(reply));
    }
  return true;
}

// Indent 1, ensure_ascii false so the Chinese text stays readable, and error_handler_t::replace so
// bytes that are not valid UTF-8 become replacement characters instead of throwing.
std::string Dump(const json& value) { return value.dump(1, ' ', false, json::error_handler_t::replace) + "\n"; }

// The list `member` of an archive of `schema`, or nullptr.
const json* ArchiveList(const json& value, std::string_view schema, const char* member) {
  if (!value.is_object() || GbkText(value, "schema") != schema) return nullptr;
  // A different version is refused like a wrong schema, so ReadKeptFile sets such a file aside
  // instead of merging it.
  if (WholeNumber(value, "version", -1) != kArchiveVersion) return nullptr;
  const json& list = Member(value, {member});
  return list.is_array() ? &list : nullptr;
}

// An archive of `schema` whose list `member` goes to `records`, each read
// by `read`; nullopt when any record cannot be.
template <class Archive, class Record>
std::optional<Archive> ReadArchive(std::string_view text, std::string_view schema, const char* member,
                                   std::vector<Record> Archive::*records, bool (*read)(const json&, Record&),
                                   void (*readTop)(const json&, Archive&) = nullptr) {
  // Parsing is given the same kMaxArchiveBytes bound that ReadKeptFile reads with.
  const json value = ParseAnswerJson(text, kMaxArchiveBytes);
  const json* list = ArchiveList(value, schema, member);
  if (!list) return std::nullopt;
  Archive archive;
  archive.qq = GbkText(value, "qq");
  if (readTop) readTop(value, archive);
  for (const json& item : *list) {
    Record record;
    // One unreadable record discards the archive, so callers get either every kept record or none.
    if (!read(item, record)) return std::nullopt;
    (archive.*records).push_back(std::move(record));
  }
  return archive;
}

}  // namespace

// Linear search by tid; Merge calls it once for each listed post.
const SavedMood* MoodArchive::Find(std::string_view tid) const {
  for (const SavedMood& saved : posts)
    if (saved.post.tid == tid) return &saved;
  return nullptr;
}

std::string MoodArchiveJson(const MoodArchive& archive) {
  json posts = json::array();
  for (const SavedMood& saved : archive.posts) posts.push_back(PostJson(saved));
  return Dump(json{{"schema", kMoodSchema},
                   {"version", kArchiveVersion},
                   {"qq", U(archive.qq)},
                   {"count", archive.posts.size()},
                   {"posts", std::move(posts)}});
}

std::string BoardArchiveJson(const BoardArchive& archive) {
  json messages = json::array();
  for (const BoardMessage& m : archive.messages) messages.push_back(MessageJson(m));
  return Dump(json{{"schema", kBoardSchema},
                   {"version", kArchiveVersion},
                   {"qq", U(archive.qq)},
                   {"note", U(archive.note)},
                   {"count", archive.messages.size()},
                   {"messages", std::move(messages)}});
}

std::optional<MoodArchive> ReadMoodArchive(std::string_view text) {
  return ReadArchive<MoodArchive>(text, kMoodSchema, "posts", &MoodArchive::posts, ReadSavedPost);
}

std::optional<BoardArchive> ReadBoardArchive(std::string_view text) {
  // The board archive also keeps the owner's note at the top level, read by readTop after qq.
  return ReadArchive<BoardArchive>(
      text, kBoardSchema, "messages", &BoardArchive::messages, ReadMessage,
      [](const json& value, BoardArchive& archive) { archive.note = GbkText(value, "note"); });
}

}  // namespace qz::mood
