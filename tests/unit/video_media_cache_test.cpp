/*
 * Checks the parts of the media cache: which requests are kept as media, what file name a kept
 * response gets, and where the cache folder lies. Names follow the name[n].ext pattern that the
 * capture scan reads back. The folder is chosen from environment variables, which each case sets
 * or removes through EnvOverride.
 */
#include "video/media_cache.h"

#include <gtest/gtest.h>

#include "unit/video_test_files.h"
#include "video/cache_folder.h"

namespace qz::test {
namespace {

TEST(IsMediaRequest, ByLoadKindOrByVideoExtension) {
  struct Case {
    std::string url;
    bool asMedia;
    bool kept;
  } cases[] = {
      {"http://v.example/a/clip.flv", false, true},
      {"http://v.example/a/CLIP.MP4?x=1", false, true},
      {"https://v.example/a/clip.3gp#t=5", false, true},
      {"http://v.example/a/c.f4v", false, true},
      {"http://v.example/a/c.hlv", false, true},
      {"http://v.example/play?id=3", true, true},
      {"http://v.example/page.html", false, false},
      {"http://v.example/get?name=clip.mp4", false, false},  // only the path counts
      {"http://v.example", true, true},
      {"file:///home/u/clip.mp4", false, false},
      {"data:video/mp4;base64,AAAA", true, false},
      {"blob:http://v.example/1234", true, false},
  };
  // A request counts when it is loaded as media, or when its path (not its query or fragment) ends
  // in a video extension in any case. file:, data: and blob: addresses never count, even when
  // loaded as media.
  for (const auto& c : cases) EXPECT_EQ(video::IsMediaRequest(c.url, c.asMedia), c.kept) << c.url;
}

TEST(MediaFileName, NamedLikeABrowserCacheAndMadeSafe) {
  const std::string flv = "FLV\x01\x05";
  const std::string mp4 = std::string(
      "\0\0\0\x20"
      "ftypisom",
      12);
  const std::string gp3 = std::string(
      "\0\0\0\x14"
      "ftyp3gp4",
      12);
  const std::string f4v = std::string(
      "\0\0\0\x14"
      "ftypf4v ",
      12);
  struct Case {
    std::string url, head;
    int n;
    std::string name;  // UTF-8
  } cases[] = {
      {"http://h/v/clip.flv", "", 1, "clip[1].flv"},
      {"http://h/v/CLIP.FLV?k=1", "", 2, "CLIP[2].FLV"},
      {"http://h/v/%E8%A7%86%E9%A2%91.mp4", "", 1, "视频[1].mp4"},
      {"http://h/v/.mp4", "", 1, "[1].mp4"},
      {"http://h/play", flv, 1, "play[1].flv"},
      {"http://h/get.php?id=1", mp4, 3, "get[3].mp4"},
      {"http://h/m", gp3, 1, "m[1].3gp"},
      {"http://h/m", f4v, 1, "m[1].f4v"},
      {"http://h/movie.webm", "\x1a\x45\xdf\xa3", 1, "movie[1].webm"},
      {"http://h/stream", "????", 1, "stream[1]"},
      // Escaped separators and dots stay inside the one name.
      {"http://h/v/..%2F..%2Fevil.mp4", "", 1, ".._.._evil[1].mp4"},
      {"http://h/v/a%5C..%5Cb.flv", "", 1, "a_.._b[1].flv"},
      {"http://h/v/x.a%2F..%2Fb", "", 1, "x.a_.[1]"},
      {"http://h/", "", 1, "[1]"},
  };
  // The name is the decoded last path segment without its extension, then [n], then an extension.
  // The extension comes from the path, with its case kept as in CLIP[2].FLV, or from the leading
  // bytes `head`, as for play and get.php; without either there is none, as in stream[1].
  for (const auto& c : cases) {
    // Trace of the x.a case: decoding gives x.a/../b and the separators become underscores. The
    // text after the last dot is no extension, so the stem x.a_. is followed by [1] alone.
    EXPECT_EQ(gbk::toUtf8(video::MediaFileName(c.url, c.head, c.n)), c.name) << c.url;
  }
}

TEST(MediaCacheFolder, OwnFolderOfTheProgram) {
  struct Case {
    std::optional<std::string> override, xdg, home;
    std::string folder;
  } cases[] = {
      {"/srv/cache/m", "/x", "/home/u", "\\srv\\cache\\m\\"},
      {"/srv/cache/m/", std::nullopt, "/home/u", "\\srv\\cache\\m\\"},
      {std::nullopt, "/x/cache", "/home/u", "\\x\\cache\\qzdl\\media-cache\\"},
      {std::nullopt, "relative", "/home/u", "\\home\\u\\.cache\\qzdl\\media-cache\\"},
      {std::nullopt, std::nullopt, "/home/用户", "\\home\\用户\\.cache\\qzdl\\media-cache\\"},
  };
  for (const auto& c : cases) {
    // Windows takes its own folder first; without it the rules below hold there too.
    EnvOverride w("LOCALAPPDATA", std::nullopt);
    EnvOverride a("QZDL_CACHE_DIR", c.override), b("XDG_CACHE_HOME", c.xdg), h("HOME", c.home);
    // An override is used as given, with one separator added. XDG_CACHE_HOME is used only when it
    // is absolute; otherwise HOME/.cache/qzdl/media-cache is used. Results are GBK paths with
    // backslashes.
    EXPECT_EQ(gbk::toUtf8(video::MediaCacheFolder()), c.folder);
  }
  EnvOverride w("LOCALAPPDATA", std::nullopt);
  EnvOverride a("QZDL_CACHE_DIR", std::nullopt), b("XDG_CACHE_HOME", std::nullopt), h("HOME", std::nullopt);
  // With none of the variables set, a folder with qzdl-media-cache in its name is still returned.
  const std::string fallback = video::MediaCacheFolder();
  EXPECT_NE(fallback.find("qzdl-media-cache\\"), std::string::npos);
  EXPECT_NE(fallback, "\\");  // never the root of the file system
}

}  // namespace
}  // namespace qz::test
