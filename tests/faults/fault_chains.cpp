#include "fault_chains.h"

#include <algorithm>

namespace qz::test {

namespace {

const std::string kStartDownload =
    "提示: 点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。";

// How many of `full` records a listing shows when `mode` hits its pages; a
// fault limited to its first few requests may leave later pages whole.
std::string Count(const FaultMode& mode, int full) {
  switch (mode.effect) {
    case Effect::Intact:
      return std::to_string(full);
    case Effect::Lost:
    case Effect::Noise:
      if (mode.uses == 0) return "0";
      break;
    case Effect::Cut:
    case Effect::Mangled:
      break;
  }
  return "[0-9]+";
}

// Whether `mode` leaves the listing pages it hits unread: a broken transfer,
// or an answer that comes whole but is no list (nothing, random bytes, a zero
// byte in it). None of these may pass for a list with nothing in it.
bool LosesListingPages(const FaultMode& mode) {
  return mode.brokenTransfer || mode.effect == Effect::Lost || mode.effect == Effect::Noise ||
         mode.effect == Effect::Cut;
}

// What a listing notice ends with when `mode` spoils its pages: the count of
// pages not read (perhaps none, when the fault hits only the first few
// requests and the page was tried later).
std::string PagesLost(const FaultMode& mode, const std::string& what) {
  if (!LosesListingPages(mode)) return "";
  return "(" + Exactly("\\r\\n其中 ") + "[1-9][0-9]*" + Exactly(" 页" + what + "没有读到") + ")" +
         (mode.uses != 0 ? "?" : "");
}

// A listing none of whose pages was answered at all says so instead.
std::string Unreachable(const std::string& what) {
  return Exactly("错误: 无法连接到服务器，" + what + "没有读到，请检查网络后再试");
}

// `line` for a listing hit by `mode`: with its lost pages counted, or, when
// no page was answered at all, the notice that the service was not reached
// (an answer that is no list was still an answer).
std::string ListingLine(const std::string& line, const FaultMode& mode, const std::string& what) {
  if (!LosesListingPages(mode)) return line;
  const std::string counted = "(" + line + ")" + PagesLost(mode, what);
  return mode.brokenTransfer ? counted + "|" + Unreachable(what) : counted;
}

}  // namespace

// Six posts in three categories with pictures, one post with two pages of
// comments, three videos.
Chain BlogChain(bool withTextExport) {
  std::vector<std::string> actions = {"list-blog", "download-blog"};
  if (withTextExport) actions.push_back("export-text");
  actions.push_back("build-chm");
  return {
      .name = withTextExport ? "blogText" : "blog",
      .qq = "10001",
      .comments = true,
      .actions = actions,
      .simArgs = {},
      .endpoints = {{"titles", "blog_output_titlelist"},
                    {"article", "blog_output_data"},
                    {"comments", "blog_get_data"},
                    {"pictures", "^/media/blog/", true},
                    {"nickname", "cgi_get_portrait"}},
      .messages =
          [withTextExport](const std::string& endpoint, const FaultMode& mode) {
            std::vector<std::string> lines;
            // Mangled title records still match whole; they only lose their blog ids.
            const std::string count = endpoint == "titles" && mode.effect != Effect::Mangled ? Count(mode, 6) : "6";
            const std::string none = Exactly("提示: 很遗憾，没有找到文章，可能该空间没有设置为允许所有人访问！");
            std::string first;
            if (count == "0") first = none;
            else if (count == "6") first = Exactly("提示: 该QQ总共有日志 6 篇");
            else first = "提示: 该QQ总共有日志 [0-9]+ 篇|" + none;
            lines.push_back(endpoint == "titles" ? ListingLine(first, mode, "日志列表") : first);
            lines.push_back(Exactly(kStartDownload));
            // A transfer of a post's files that breaks is counted as a file
            // not saved. So is an article or comment page that came whole
            // but is no such page (empty, random bytes, a zero byte in it,
            // its markers out of order); a picture that came whole with the
            // wrong bytes cannot be told.
            const bool notAPage = mode.effect != Effect::Intact;
            const bool filesLost = ((endpoint == "article" || endpoint == "comments") && notAPage) ||
                                   (endpoint == "pictures" && mode.brokenTransfer);
            lines.push_back(Exactly("提示: 日志下载完成！") +
                            (filesLost ? Exactly("\\r\\n其中 ") + "[1-9][0-9]*" + Exactly(" 个文件下载失败") : ""));
            if (withTextExport) lines.push_back(Exactly("提示: 转换txt格式完成！"));
            lines.push_back(Exactly("提示: 电子书打包完成！"));
            return lines;
          },
  };
}

// A title pass and an article pass; it writes nothing.
Chain VideoChain() {
  return {
      .name = "video",
      .qq = "10001",
      .actions = {"scan-videos"},
      .simArgs = {},
      .endpoints = {{"titles", "blog_output_titlelist"}, {"article", "blog_output_data"}},
      .messages =
          [](const std::string& endpoint, const FaultMode& mode) {
            // A mangled article still shows every player (one without its
            // address); mangled title records lose their blog ids and with
            // them the articles.
            const bool all = endpoint.empty() || (endpoint == "article" && mode.effect == Effect::Mangled);
            const std::string line = "提示: 该空间共有 " + (all ? "3" : Count(mode, 3)) + " 个视频";
            return std::vector<std::string>{endpoint == "titles" ? ListingLine(line, mode, "日志列表") : line};
          },
  };
}

// The update check from the tray menu against a published 3.3.
Chain UpdateChain() {
  return {
      .name = "update",
      .qq = "10001",
      .actions = {"check-update"},
      .simArgs = {"--version", "3.3"},
      .endpoints = {{"version", "updata\\.html"}},
      .messages =
          [](const std::string&, const FaultMode& mode) {
            const std::string newer = Exactly("提示: 检测到 VorlixQQ下载器 有新的版本，是否现在更新？");
            const std::string upToDate = Exactly("提示: 已经是最新版本，无需更新！");
            switch (mode.effect) {
              case Effect::Intact:
              case Effect::Mangled:
                return std::vector<std::string>{newer};
              case Effect::Lost:
              case Effect::Cut:  // "3" and a zero byte: 3 is not newer
                return std::vector<std::string>{upToDate};
              case Effect::Noise:
                break;
            }
            // Random bytes read as whatever number they start with.
            return std::vector<std::string>{newer + "|" + upToDate};
          },
  };
}

// Three albums (旅行 5 photos, 家人 2, 空相册 none).
Chain AlbumChain(bool oneAlbum) {
  std::vector<std::string> actions = {"list-albums"};
  if (oneAlbum) actions.insert(actions.end(), {"list-album-photos", "0"});
  actions.push_back("download-photos");
  return {
      .name = oneAlbum ? "oneAlbum" : "albums",
      .qq = "10001",
      .comments = false,
      .actions = actions,
      .simArgs = {},
      .endpoints = {{"albums", "fcg_list_album"}, {"photos", "fcg_list_photo"}, {"photoFiles", "^/media/photo/", true}},
      .messages =
          [oneAlbum](const std::string& endpoint, const FaultMode& mode) {
            std::vector<std::string> lines;
            // Mangled album records merge in pairs, and so do mangled photo
            // records; a cut page keeps the records before the cut.
            const std::string albums = endpoint == "albums" ? Count(mode, 3) : "3";
            const std::string photos = endpoint == "photos" || endpoint == "albums" ? Count(mode, 7) : "7";
            const std::string albumPhotos = endpoint == "photos" || endpoint == "albums" ? Count(mode, 5) : "5";
            const std::string none =
                Exactly("提示: 很遗憾，没有找到相册，可能该空间没有设置为允许所有人访问或没有相册的访问权限！");
            const std::string some =
                "提示: 该QQ总共有 " + albums + Exactly(" 个相册\\r\\n\\r\\n总共 ") + photos + " 张相片";
            std::string first;
            if (albums == "0") first = none;
            else if (albums == "3") first = some;
            else first = some + "|" + none;
            const bool listing = endpoint == "albums" || endpoint == "photos";
            lines.push_back(listing ? ListingLine(first, mode, "相册列表") : first);
            // Album row 0 is whatever the album list brought first.
            const std::string one = "提示: 该QQ总共有 " + albumPhotos + " 张相片";
            // With no album list, row 0 has no album id: the photo list asked for is whole.
            if (oneAlbum) lines.push_back(endpoint == "photos" ? ListingLine(one, mode, "相片列表") : one);
            lines.push_back(Exactly(kStartDownload));
            // A photo whose transfer broke counts as failed (after its
            // retries); one that came whole with the wrong bytes cannot be
            // told. A fault on the first few requests only may be over by the
            // time a photo is tried again.
            const std::string failed = Exactly("\\r\\n其中 ") + (oneAlbum ? "5" : "7") + Exactly(" 张相片下载失败");
            if (endpoint != "photoFiles" || !mode.brokenTransfer) lines.push_back(Exactly("提示: 下载完成"));
            else if (mode.uses == 0) lines.push_back(Exactly("提示: 下载完成") + failed);
            else
              lines.push_back(Exactly("提示: 下载完成") + "(" + Exactly("\\r\\n其中 ") + "[0-9]+" +
                              Exactly(" 张相片下载失败") + ")?");
            lines.push_back("打开: .*/save/10001");
            return lines;
          },
  };
}

std::string Exactly(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

bool CommandLineExportsText() {
#ifdef QZDL_FAULTS_EXPORT_TEXT
  return true;
#else
  return false;
#endif
}

std::vector<Chain> CommandLineChains() {
  return {BlogChain(CommandLineExportsText()), VideoChain(), UpdateChain(), AlbumChain(false), AlbumChain(true)};
}

std::vector<Chain> InProcessChains() {
  return {BlogChain(false), VideoChain(), UpdateChain(), AlbumChain(false), AlbumChain(true)};
}

}  // namespace qz::test
