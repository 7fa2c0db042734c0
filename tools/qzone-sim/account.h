#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One account as the simulated service shows it. Texts are UTF-8 and go into the pages
// exactly as they stand (no HTML, script or XML escaping), so an account can hand the
// client any byte sequence a test needs; the pages are converted to GBK as a whole.
// Wherever an address may be given, "{host}" stands for the host the request was sent to.
namespace qzsim {

struct Picture {
  std::uint64_t bytes = 0;
  std::string url;  // empty: the picture's own path on this server
};

struct Video {
  std::string ext = "flv";
  std::uint64_t bytes = 0;
  std::string player_url;  // empty: the player page on this server
};

// A comment in the order the comment pages print it: each key with its value already
// written as it appears inside the braces (numbers bare, texts in double quotes).
struct Comment {
  std::vector<std::pair<std::string, std::string>> fields;
};

struct Post {
  std::string id;
  std::string title;
  std::string category;
  std::string date;
  std::string body;
  std::vector<Picture> pictures;
  std::vector<Video> videos;
  std::vector<Comment> comments;
  std::optional<std::string> replynum;  // printed as is; default: the number of comments
  std::optional<std::string> raw_article;
};

struct Photo {
  std::string name;
  std::string uploadtime;
  std::uint64_t bytes = 0;
  std::string url;        // empty: the photo's own path on this server
  std::string shoottime;  // the shooting time the signed-in interface gives; empty: none (served as 0)
};

struct Album {
  std::string id;
  std::string name;
  std::string cover;                 // empty: the cover's own path on this server
  std::optional<std::string> total;  // printed as is; default: the number of photos
  std::vector<Photo> photos;
};

// A remark of someone on a short post or the message board: a comment, a reply to a
// comment, the owner's reply to a board message. `time` is Beijing time as the pages
// print it, "YYYY-MM-DD HH:MM"; the current interface gives it in seconds.
struct Remark {
  std::string uin;
  std::string name;
  std::string time;
  std::string content;
};

struct MoodComment {
  Remark remark;
  std::vector<Remark> replies;
};

// A short post (说说). A forward carries the original's id, author and text.
struct Mood {
  std::string tid;
  std::string time;
  std::string content;
  bool secret = false;  // seen by its owner only: never listed to a visitor
  std::uint64_t pictures = 0;
  std::uint64_t picture_bytes = 20000;
  // Videos of the post's own (video[] with a file address), then one
  // player of another site (play_url, no file) when `outside_video` is set.
  std::uint64_t videos = 0;
  std::uint64_t video_bytes = 50000;
  bool outside_video = false;
  std::string place;   // lbs.idname
  std::string device;  // source_name
  std::string rt_tid, rt_uin, rt_name, rt_content;
  std::vector<MoodComment> comments;
};

struct BoardMessage {
  std::string id;
  Remark remark;
  std::vector<Remark> replies;  // the owner's replies
};

struct Account {
  std::string qq;
  std::string nickname;
  std::vector<Post> posts;
  std::vector<Album> albums;
  std::vector<Mood> moods;  // newest first, as the list shows them
  std::vector<BoardMessage> board;
  std::string board_note;  // the owner's words above the board (HTML)
};

struct AccountStore {
  std::map<std::string, Account, std::less<>> by_qq;

  const Account *find(std::string_view qq) const {
    auto it = by_qq.find(qq);
    return it == by_qq.end() ? nullptr : &it->second;
  }
};

}  // namespace qzsim
