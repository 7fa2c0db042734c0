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

struct Account {
  std::string qq;
  std::string nickname;
  std::vector<Post> posts;
  std::vector<Album> albums;
};

struct AccountStore {
  std::map<std::string, Account, std::less<>> by_qq;

  const Account *find(std::string_view qq) const {
    auto it = by_qq.find(qq);
    return it == by_qq.end() ? nullptr : &it->second;
  }
};

}  // namespace qzsim
