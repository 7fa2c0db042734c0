/*
 * Turns JSON account fixtures into Account values and gathers them into an AccountStore keyed by
 * QQ number. load_accounts expands each path into files, parses each with nlohmann::json and hands
 * the document to parse_account. parse_account walks the tree with one Fields reader per object
 * and a parse function per record kind, run over lists by parse_list. Each reader rejects unknown
 * keys and wrong types by throwing std::runtime_error with a dotted path such as
 * source.posts[2].comments[0], so the first bad field stops the load. A generate section is
 * expanded after the written lists, and uniqueness is checked last, so it covers generated items
 * too.
 */
#include "account_loader.h"

#include "account_generator.h"
#include "gbk.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>

namespace qzsim {
namespace {

using nlohmann::json;

// Marked noreturn so that callers such as verbatim may end on a call to it without returning a
// value.
[[noreturn]] void fail(const std::string &where, const std::string &what) {
  throw std::runtime_error(where + ": " + what);
}

// Ids and QQ numbers end up in URL paths and in the title list's selectBlog(ID) call,
// so they are kept to characters that need no escaping anywhere.
bool url_safe(const std::string &s) {
  // Empty text is rejected as well; isalnum gets each byte as unsigned char, so in the default C
  // locale the bytes of multibyte UTF-8 characters fail the check.
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '-'; });
}

// Reads the fields of one JSON object and rejects keys it does not know, so that a
// misspelt key in a fixture fails loudly instead of silently taking a default.
class Fields {
 public:
  // The key set is checked at construction, so every later read can rely on an object holding only
  // listed keys. obj_ is a reference, so the json must outlive this reader.
  Fields(const json &obj, std::string where, std::initializer_list<const char *> known)
      : obj_(obj), where_(std::move(where)) {
    if (!obj_.is_object()) fail(where_, "expected an object");
    const std::set<std::string> allowed(known.begin(), known.end());
    for (const auto &item : obj_.items())
      if (!allowed.count(item.key())) fail(where_, "unknown key \"" + item.key() + "\"");
  }

  bool has(const char *key) const { return obj_.contains(key); }

  // An absent key yields the fallback, but a present key must be a string, so an explicit null
  // fails instead of being treated as absent.
  std::string text(const char *key, std::string fallback = {}) const {
    if (!has(key)) return fallback;
    const json &v = obj_.at(key);
    if (!v.is_string()) fail(at(key), "expected a text");
    return checked_text(v.get<std::string>(), key);
  }

  // Required: a missing key fails. An unsigned JSON number becomes its decimal text, so 12345 and
  // "12345" give the same id; negative and fractional numbers fail.
  std::string id(const char *key) const {
    if (!has(key)) fail(where_, std::string("missing \"") + key + "\"");
    const json &v = obj_.at(key);
    std::string s;
    if (v.is_string()) s = v.get<std::string>();
    else if (v.is_number_unsigned()) s = std::to_string(v.get<std::uint64_t>());
    else fail(at(key), "expected a text or a number");
    if (!url_safe(s)) fail(at(key), "\"" + s + "\" may hold only letters, digits, '_' and '-'");
    return s;
  }

  // Only non-negative integers pass, so -1 and 2.5 fail; the fallback applies only when the key is
  // absent.
  std::uint64_t count(const char *key, std::uint64_t fallback) const {
    if (!has(key)) return fallback;
    const json &v = obj_.at(key);
    if (!v.is_number_unsigned()) fail(at(key), "expected a whole number of 0 or more");
    return v.get<std::uint64_t>();
  }

  // A value printed into a page as written: a number bare, a text without quotes.
  std::optional<std::string> verbatim(const char *key) const {
    if (!has(key)) return std::nullopt;
    const json &v = obj_.at(key);
    // dump() writes the number in its JSON form, e.g. 7 stays 7 and 2.5 stays 2.5.
    if (v.is_number()) return v.dump();
    if (v.is_string()) return checked_text(v.get<std::string>(), key);
    fail(at(key), "expected a number or a text");
  }

  // A value of a comment object: a number bare, a text in double quotes.
  std::string comment_value(const char *key, const std::string &fallback) const {
    // The fallback is returned as given, so callers pass it already in page form, e.g. two double
    // quotes for an empty text.
    if (!has(key)) return fallback;
    const json &v = obj_.at(key);
    if (v.is_string()) {
      std::string quoted = "\"";
      quoted += checked_text(v.get<std::string>(), key);
      quoted += '"';
      return quoted;
    }
    // Non-strings go to verbatim, which returns numbers bare and fails on anything else; since the
    // key is known to be present here, value() always has a value to return.
    return verbatim(key).value();
  }

  const json &array(const char *key) const {
    // A single empty list stands in for an absent key, so parse_list yields no elements; as a
    // static it stays valid after the call.
    static const json empty = json::array();
    if (!has(key)) return empty;
    const json &v = obj_.at(key);
    if (!v.is_array()) fail(at(key), "expected a list");
    return v;
  }

  // Builds the dotted paths used in messages; the indexed form adds [i], e.g. where.posts[2].
  std::string at(const std::string &key) const { return where_ + "." + key; }
  std::string at(const std::string &key, std::size_t index) const {
    return at(key) + "[" + std::to_string(index) + "]";
  }

 private:
  // Every text field passes through here, so any text that utf8_to_gbk rejects fails the load with
  // that field's path.
  std::string checked_text(std::string s, const char *key) const {
    if (!utf8_to_gbk(s)) fail(at(key), "text is not UTF-8 or has a character GBK lacks");
    return s;
  }

  const json &obj_;
  std::string where_;
};

// Parses every element of the list under `key` with `parse`(element, where, index).
template <class Parse>
auto parse_list(const Fields &f, const char *key, Parse parse) {
  const json &list = f.array(key);
  // The element type is deduced from what parse returns for a sample call, so one template serves
  // every record kind.
  std::vector<decltype(parse(list, std::string(), std::size_t()))> out;
  for (std::size_t i = 0; i < list.size(); ++i) out.push_back(parse(list[i], f.at(key, i), i));
  return out;
}

Picture parse_picture(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where, {"bytes", "url"});
  return Picture{f.count("bytes", 0), f.text("url")};
}

Video parse_video(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where, {"ext", "bytes", "player_url"});
  Video v{f.text("ext", "flv"), f.count("bytes", 0), f.text("player_url")};
  if (!url_safe(v.ext)) fail(f.at("ext"), "an extension may hold only letters and digits");
  return v;
}

Photo parse_photo(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where, {"name", "uploadtime", "bytes", "url", "shoottime"});
  return Photo{f.text("name"), f.text("uploadtime"), f.count("bytes", 0), f.text("url"), f.text("shoottime")};
}

Comment parse_comment(const json &j, const std::string &where, std::size_t index) {
  const Fields f(j, where, {"replyid", "uin", "nick", "time", "content", "ismy", "reply"});
  Comment c;
  // Values are stored in page form in this fixed key order. An absent replyid takes the element's
  // position plus one, so the first comment gets 1.
  c.fields = {{"replyid", f.comment_value("replyid", std::to_string(index + 1))},
              {"uin", f.comment_value("uin", "0")},
              {"nick", f.comment_value("nick", "\"\"")},
              {"time", f.comment_value("time", "\"\"")},
              {"content", f.comment_value("content", "\"\"")},
              {"ismy", f.comment_value("ismy", "0")}};
  if (f.has("reply")) {
    // The reply object gets its own reader and path; its four fields follow the six base ones only
    // when reply is present.
    const Fields r(j.at("reply"), f.at("reply"), {"replytime", "replycontent", "replynick", "replyuin"});
    c.fields.insert(c.fields.end(), {{"replytime", r.comment_value("replytime", "\"\"")},
                                     {"replycontent", r.comment_value("replycontent", "\"\"")},
                                     {"replynick", r.comment_value("replynick", "\"\"")},
                                     {"replyuin", r.comment_value("replyuin", "0")}});
  }
  return c;
}

Post parse_post(const json &j, const std::string &where, std::size_t) {
  const Fields f(
      j, where,
      {"id", "title", "category", "date", "body", "pictures", "videos", "comments", "replynum", "raw_article"});
  Post p;
  p.id = f.id("id");
  p.title = f.text("title");
  p.category = f.text("category");
  p.date = f.text("date");
  p.body = f.text("body");
  p.pictures = parse_list(f, "pictures", parse_picture);
  p.videos = parse_list(f, "videos", parse_video);
  p.comments = parse_list(f, "comments", parse_comment);
  p.replynum = f.verbatim("replynum");
  if (f.has("raw_article")) p.raw_article = f.text("raw_article");
  return p;
}

Album parse_album(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where, {"id", "name", "cover", "total", "photos"});
  Album a;
  a.id = f.id("id");
  a.name = f.text("name");
  a.cover = f.text("cover");
  a.total = f.verbatim("total");
  a.photos = parse_list(f, "photos", parse_photo);
  return a;
}

Remark parse_remark(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where, {"uin", "name", "time", "content"});
  return Remark{f.verbatim("uin").value_or("0"), f.text("name"), f.text("time"), f.text("content")};
}

// A comment of a short post: the remark's own keys and its replies.
MoodComment parse_mood_comment(const json &j, const std::string &where, std::size_t index) {
  const Fields f(j, where, {"uin", "name", "time", "content", "replies"});
  // The copy without replies lets parse_remark's reader, which knows only the four remark keys,
  // accept the object; f has already checked the full key set.
  json own = j;
  own.erase("replies");
  return MoodComment{parse_remark(own, where, index), parse_list(f, "replies", parse_remark)};
}

Mood parse_mood(const json &j, const std::string &where, std::size_t) {
  const Fields f(j, where,
                 {"tid", "time", "content", "secret", "pictures", "picture_bytes", "videos", "video_bytes",
                  "outside_video", "place", "device", "rt_tid", "rt_uin", "rt_name", "rt_content", "comments"});
  Mood m;
  m.tid = f.id("tid");
  m.time = f.text("time");
  m.content = f.text("content");
  // Any non-zero count reads as true, e.g. 2 makes the mood secret.
  m.secret = f.count("secret", 0) != 0;
  m.pictures = f.count("pictures", 0);
  // Counts are capped at 1000 pictures and 100 videos per mood.
  if (m.pictures > 1000) fail(f.at("pictures"), "too large");
  // The fallback is the Mood's own default value, so an absent key keeps it.
  m.picture_bytes = f.count("picture_bytes", m.picture_bytes);
  m.videos = f.count("videos", 0);
  if (m.videos > 100) fail(f.at("videos"), "too large");
  m.video_bytes = f.count("video_bytes", m.video_bytes);
  m.outside_video = f.count("outside_video", 0) != 0;
  m.place = f.text("place");
  m.device = f.text("device");
  m.rt_tid = f.text("rt_tid");
  m.rt_uin = f.verbatim("rt_uin").value_or("");
  m.rt_name = f.text("rt_name");
  m.rt_content = f.text("rt_content");
  m.comments = parse_list(f, "comments", parse_mood_comment);
  return m;
}

BoardMessage parse_board_message(const json &j, const std::string &where, std::size_t index) {
  const Fields f(j, where, {"id", "uin", "name", "time", "content", "replies"});
  // id and replies are removed from the copy so that parse_remark's reader accepts it; the id
  // itself is read from the original through f.
  json own = j;
  own.erase("id");
  own.erase("replies");
  return BoardMessage{f.id("id"), parse_remark(own, where, index), parse_list(f, "replies", parse_remark)};
}

GenerateCounts parse_generate(const Fields &f) {
  GenerateCounts g;
  // Every item count is capped at 1000000, so the cast to int cannot overflow; byte sizes are read
  // as full 64-bit counts without this cap.
  auto small = [&](const char *key, int fallback) {
    const std::uint64_t n = f.count(key, static_cast<std::uint64_t>(fallback));
    if (n > 1000000) fail(f.at(key), "too large");
    return static_cast<int>(n);
  };
  g.posts = small("posts", g.posts);
  g.pictures_per_post = small("pictures_per_post", g.pictures_per_post);
  g.picture_bytes = f.count("picture_bytes", g.picture_bytes);
  g.videos_per_post = small("videos_per_post", g.videos_per_post);
  g.video_bytes = f.count("video_bytes", g.video_bytes);
  g.comments_per_post = small("comments_per_post", g.comments_per_post);
  g.albums = small("albums", g.albums);
  g.photos_per_album = small("photos_per_album", g.photos_per_album);
  g.photo_bytes = f.count("photo_bytes", g.photo_bytes);
  g.moods = small("moods", g.moods);
  g.board_messages = small("board_messages", g.board_messages);
  return g;
}

template <class T>
void reject_duplicate_ids(const std::vector<T> &items, const std::string &where, const char *what) {
  std::set<std::string> seen;
  for (const T &item : items)
    if (!seen.insert(item.id).second) fail(where, std::string("two ") + what + " have the id " + item.id);
}

std::vector<std::filesystem::path> account_files(const std::filesystem::path &path) {
  namespace fs = std::filesystem;
  // A path that is not a folder is returned as is, whatever its extension; a folder is read one
  // level deep, and only regular files named *.json are taken.
  if (!fs::is_directory(path)) return {path};
  std::vector<fs::path> files;
  for (const auto &entry : fs::directory_iterator(path))
    if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
  // Sorting makes the load order, and so which of two files reports a shared QQ number,
  // independent of the order the folder is listed in.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

Account parse_account(const json &doc, const std::string &source) {
  const Fields f(doc, source, {"qq", "nickname", "posts", "albums", "moods", "board", "board_note", "generate"});
  Account a;
  a.qq = f.id("qq");
  a.nickname = f.text("nickname");
  a.posts = parse_list(f, "posts", parse_post);
  a.albums = parse_list(f, "albums", parse_album);
  a.moods = parse_list(f, "moods", parse_mood);
  a.board = parse_list(f, "board", parse_board_message);
  if (f.has("board_note")) a.board_note = f.text("board_note");
  // The temporary Fields refers into doc, which outlives the whole call.
  if (f.has("generate"))
    append_generated(a, parse_generate(Fields(doc.at("generate"), f.at("generate"),
                                              {"posts", "pictures_per_post", "picture_bytes", "videos_per_post",
                                               "video_bytes", "comments_per_post", "albums", "photos_per_album",
                                               "photo_bytes", "moods", "board_messages"})));
  // Runs after generation, so generated posts and albums are checked against the written ones as
  // well.
  reject_duplicate_ids(a.posts, source, "posts");
  reject_duplicate_ids(a.albums, source, "albums");
  reject_duplicate_ids(a.board, source, "board messages");
  // Moods are keyed by tid rather than id, so reject_duplicate_ids cannot check them.
  std::set<std::string> tids;
  for (const Mood &m : a.moods)
    if (!tids.insert(m.tid).second) fail(source, "two moods have the tid " + m.tid);
  return a;
}

AccountStore load_accounts(const std::vector<std::filesystem::path> &paths) {
  AccountStore store;
  for (const auto &path : paths) {
    // Each listed path must exist; a folder without json files adds no account.
    if (!std::filesystem::exists(path)) fail(path.string(), "no such file or folder");
    for (const auto &file : account_files(path)) {
      std::ifstream in(file, std::ios::binary);
      json doc;
      try {
        doc = json::parse(in);
      } catch (const json::exception &e) {
        fail(file.string(), e.what());
      }
      Account account = parse_account(doc, file.string());
      // The number is copied before the account is moved into the map, because the error message
      // still needs it.
      const std::string qq = account.qq;
      if (!store.by_qq.emplace(qq, std::move(account)).second)
        fail(file.string(), "QQ number " + qq + " is already used by another account");
    }
  }
  return store;
}

}  // namespace qzsim
