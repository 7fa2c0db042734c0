#include "album/current_album_readers.h"

#include "session/answer_json.h"
#include "session/local_time.h"

namespace qz::album {

namespace {

std::string Common(std::string_view qq, std::string_view self, uint32_t token) {
  std::string q = "g_tk=" + std::to_string(token) + "&hostUin=";
  q += qq;
  q += "&uin=";
  q += self;
  q += "&appid=4&inCharset=utf-8&outCharset=utf-8&source=qzone&plat=qzone&format=jsonp";
  return q;
}

// The original-size photo: origin_url when the original was kept
// (origin_upload 1), else raw when that was (raw_upload 1), else the
// display-size url.
std::string OriginalPhotoAddress(const nlohmann::json& item) {
  if (WholeNumber(item, "origin_upload") == 1) {
    std::string url = GbkText(item, "origin_url");
    if (!url.empty()) return url;
  }
  if (WholeNumber(item, "raw_upload") == 1) {
    std::string url = GbkText(item, "raw");
    if (!url.empty()) return url;
  }
  return GbkText(item, "url");
}

// The shooting time the photo's own data gave ("rawshoottime"), as a text
// like the upload time; empty where there is none (absent, empty, or the 0
// the service writes for a photo without one).
std::string ShootingTime(const nlohmann::json& item) {
  const auto it = item.find("rawshoottime");
  if (it == item.end() || (it->is_number() && WholeNumber(item, "rawshoottime") <= 0)) return {};
  std::string text = TextOfTime(item, "rawshoottime");
  return text == "0" ? std::string() : text;
}

}  // namespace

std::string CurrentAlbumListPath(std::string_view qq, std::string_view self, int start, int num, uint32_t token) {
  return "/proxy/domain/photo.qzone.qq.com/fcgi-bin/fcg_list_album_v3?" + Common(qq, self, token) +
         "&callback=shine0_Callback&notice=0&filter=1&handset=4&pageNumModeSort=40&pageNumModeClass=15"
         "&needUserInfo=1&idcNum=4&mode=2&callbackFun=shine0&pageStart=" +
         std::to_string(start) + "&pageNum=" + std::to_string(num);
}

std::vector<AlbumRecord> ReadCurrentAlbumList(std::string_view answer, long long& total, bool& ok) {
  ok = false;
  total = -1;
  const nlohmann::json json = ParseAnswerJson(answer);
  const nlohmann::json& data = Member(json, {"data"});
  if (!data.is_object()) return {};
  // mode=2 lists the albums under albumList; the sorted view under
  // albumListModeSort is read when that is what came.
  const nlohmann::json& plain = Member(data, {"albumList"});
  const nlohmann::json& list = plain.is_null() ? Member(data, {"albumListModeSort"}) : plain;
  total = WholeNumber(data, "albumsInUser", -1);
  // An account without albums answers without the list.
  if (list.is_null()) {
    ok = true;
    return {};
  }
  if (!list.is_array()) return {};
  ok = true;
  std::vector<AlbumRecord> records;
  for (const nlohmann::json& item : list) {
    AlbumRecord r;
    r.name = GbkText(item, "name");
    r.cover = GbkText(item, "pre");
    r.photoCount = GbkText(item, "total");
    r.id = GbkText(item, "id");
    records.push_back(std::move(r));
  }
  return records;
}

std::string CurrentPhotoListPath(std::string_view qq, std::string_view self, std::string_view albumId, int start,
                                 int num, uint32_t token) {
  std::string path = "/proxy/domain/photo.qzone.qq.com/fcgi-bin/cgi_list_photo?" + Common(qq, self, token) +
                     "&callback=shine0_Callback&mode=0&idcNum=4&noTopic=0&skipCmtCount=0&singleurl=1&batchId="
                     "&notice=0&outstyle=json&json_esc=1&callbackFun=shine0&topicId=";
  path += albumId;
  path += "&pageStart=" + std::to_string(start) + "&pageNum=" + std::to_string(num);
  return path;
}

std::vector<PhotoRecord> ReadCurrentPhotoList(std::string_view answer, long long& total, bool& ok) {
  ok = false;
  total = -1;
  const nlohmann::json json = ParseAnswerJson(answer);
  const nlohmann::json& data = Member(json, {"data"});
  if (!data.is_object()) return {};
  const nlohmann::json& list = Member(data, {"photoList"});
  total = WholeNumber(data, "totalInAlbum", -1);
  if (list.is_null()) {
    ok = true;
    return {};
  }
  if (!list.is_array()) return {};
  ok = true;
  std::vector<PhotoRecord> records;
  for (const nlohmann::json& item : list) {
    PhotoRecord r;
    r.name = GbkText(item, "name");
    r.uploadTime = TextOfTime(item, "uploadtime");
    r.url = OriginalPhotoAddress(item);
    r.shootTime = ShootingTime(item);
    records.push_back(std::move(r));
  }
  return records;
}

}  // namespace qz::album
