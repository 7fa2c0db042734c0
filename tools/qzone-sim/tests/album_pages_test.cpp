/*
 * Tests the album list, photo list and portrait replies of the running simulator, parsed the way a
 * client would parse them. Records are cut out of the XML with one lazy regular expression per
 * record, and fields are read between fixed markers. This pins the tag order and CDATA framing the
 * client relies on. nickname_as_cut repeats the client's fixed-offset nickname cut, so the
 * portrait test fails if the fields before the nickname change length.
 */
#include "sim_test.h"

namespace qzsim::testing {
namespace {

// Lazy matches, so each album runs from an <id> to the nearest </total> and each photo from a
// <pic> to the nearest </uploadtime>.
const std::string kAlbumRecord = "<id>(.*?)</total>";
const std::string kPhotoRecord = "<pic>(.*?)</uploadtime>";

struct AlbumFields {
  std::string name, cover, total, id;
  bool operator==(const AlbumFields &) const = default;
};

struct PhotoFields {
  std::string name, url, uploadtime;
  bool operator==(const PhotoFields &) const = default;
};

std::ostream &operator<<(std::ostream &os, const AlbumFields &f) {
  return os << "{" << f.name << " | " << f.cover << " | " << f.total << " | " << f.id << "}";
}
std::ostream &operator<<(std::ostream &os, const PhotoFields &f) {
  return os << "{" << f.name << " | " << f.url << " | " << f.uploadtime << "}";
}

std::vector<AlbumFields> albums(const std::string &page) {
  std::vector<AlbumFields> out;
  for (const std::string &m : records(page, kAlbumRecord))
    out.push_back({between(m, "<name><![CDATA[", " ]]></name>"), between(m, "<pre><![CDATA[", " ]]></pre>"),
                   between(m, "<total>", "</total>"), between(m, "<id>", "</id>")});
  return out;
}

std::vector<PhotoFields> photos(const std::string &page) {
  std::vector<PhotoFields> out;
  for (const std::string &m : records(page, kPhotoRecord))
    out.push_back({between(m, "<name><![CDATA[", " ]]></name>"),
                   between(m, "<origin_url><![CDATA[", " ]]></origin_url>"),
                   between(m, "<uploadtime>", "</uploadtime>")});
  return out;
}

using AlbumPagesTest = SimTest;

TEST_F(AlbumPagesTest, AlbumListRecordsRunFromIdToTotal) {
  const std::string base = sim_->base_url();
  const HttpResult r = get(album_list_target("10001"));
  EXPECT_EQ(r.status, 200);
  // Covers follow /media/cover/QQ/ID.jpg, and total is the album's photo count as text, including
  // "0" for the empty album.
  const std::vector<AlbumFields> expected = {
      {gbk("旅行"), base + "/media/cover/10001/a1001.jpg", "5", "a1001"},
      {gbk("家人"), base + "/media/cover/10001/a1002.jpg", "2", "a1002"},
      {gbk("空相册"), base + "/media/cover/10001/a1003.jpg", "0", "a1003"},
  };
  EXPECT_EQ(albums(r.body), expected);
}

TEST_F(AlbumPagesTest, AccountsWithoutAlbumsListNone) {
  // An account without albums, an unknown number and an empty number all get 200 and an empty
  // list, not an error.
  for (const std::string qq : {"20000", "99999", ""}) {
    const HttpResult r = get(album_list_target(qq));
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(albums(r.body).empty()) << qq;
  }
}

TEST_F(AlbumPagesTest, PhotoListRecordsRunFromPicToUploadTime) {
  const std::string base = sim_->base_url();
  const std::vector<PhotoFields> expected = {
      {gbk("全家福"), base + "/media/photo/10001/a1002/0.jpg", "2011-02-03 12:00:00"},
      {gbk("生日"), base + "/media/photo/10001/a1002/1.jpg", "2011-05-06 20:30:00"},
  };
  EXPECT_EQ(photos(get(photo_list_target("10001", "a1002")).body), expected);
  EXPECT_EQ(photos(get(photo_list_target("10001", "a1001")).body).size(), 5u);
}

TEST_F(AlbumPagesTest, UnknownOrEmptyAlbumsListNoPhotos) {
  // The cases are an empty album, a missing id, an unknown id and an unknown account.
  for (const auto &[qq, album] : {std::pair{"10001", "a1003"}, {"10001", ""}, {"10001", "zzz"}, {"99999", "a1001"}}) {
    const HttpResult r = get(photo_list_target(qq, album));
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(photos(r.body).empty()) << qq << " " << album;
  }
}

TEST_F(AlbumPagesTest, GeneratedAccountsHaveTheirCounts) {
  const auto bench = albums(get(album_list_target("40001")).body);
  ASSERT_EQ(bench.size(), 10u);
  EXPECT_EQ(bench[0].total, "100");
  // The last generated album must also hold its full 100 photos.
  EXPECT_EQ(photos(get(photo_list_target("40001", bench[9].id)).body).size(), 100u);
  const auto big = albums(get(album_list_target("40002")).body);
  ASSERT_EQ(big.size(), 1u);
  const auto big_photos = photos(get(photo_list_target("40002", big[0].id)).body);
  ASSERT_EQ(big_photos.size(), 1000u);
  // Photo files are numbered from 0, so the thousandth photo is 999.jpg.
  EXPECT_EQ(big_photos.back().url, sim_->base_url() + "/media/photo/40002/gen1/999.jpg");
}

TEST_F(AlbumPagesTest, HostileNamesStayInTheirCdata) {
  const auto list = albums(get(album_list_target("30001")).body);
  ASSERT_EQ(list.size(), 13u);
  // Path-like, blank and 300-byte names come back unchanged inside their CDATA.
  EXPECT_EQ(list[0].name, "..\\..\\x");
  EXPECT_EQ(list[10].name, "   ");
  const auto names = photos(get(photo_list_target("30001", list[0].id)).body);
  ASSERT_EQ(names.size(), 13u);
  EXPECT_EQ(names[7].name, "a?b*c");
  EXPECT_EQ(names[9].name.size(), 300u);
}

// The downloader takes the nickname from 10 bytes after the second comma (1-based
// positions) to 6 bytes before the end, then drops the opening quote.
std::string nickname_as_cut(const std::string &reply) {
  const auto a = reply.find(',');
  if (a == std::string::npos) return "<no comma>";
  const auto b = reply.find(',', a + 1);
  if (b == std::string::npos) return "<one comma>";
  // b1 is the second comma's 1-based position. The cut starts at 1-based b1+10 (0-based b1+9) and
  // takes size - b1 - 15 bytes. For example, with the second comma at index 40, b1 is 41 and the
  // cut starts at index 50, the opening quote after -1,0,0,0,. It ends 6 bytes before the end,
  // just before ",0]}).
  const long b1 = static_cast<long>(b) + 1, length = static_cast<long>(reply.size()) - b1 - 15;
  // A reply too short for the fixed frame has no nickname to cut.
  if (length <= 0) return "<empty>";
  const std::string p = reply.substr(static_cast<std::size_t>(b1 + 10 - 1), static_cast<std::size_t>(length));
  return p.substr(1);
}

TEST_F(AlbumPagesTest, PortraitReplyPutsTheNicknameAtFixedOffsets) {
  struct Case {
    std::string qq, nickname;
  };
  for (const Case &c : {Case{"10001", gbk("小明")}, Case{"30001", gbk("..\\..\\坏名字")}, Case{"20000", gbk("空空")}}) {
    const HttpResult r = get(portrait_target(c.qq));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(nickname_as_cut(r.body), c.nickname);
    // The URL runs from the first [" to the first ", so it must contain no ", of its own.
    const std::string url = between(r.body, "[\"", "\",");
    EXPECT_EQ(url, sim_->base_url() + "/media/portrait/" + c.qq + ".jpg");
  }
  EXPECT_EQ(get(portrait_target("10001")).body, "portraitCallBack({\"10001\":[\"" + sim_->base_url() +
                                                    "/media/portrait/10001.jpg\",35,-1,0,0,0,\"" + gbk("小明") +
                                                    "\",0]})");
  // An unknown account gets the empty callback, which has no comma at all.
  EXPECT_EQ(get(portrait_target("99999")).body.find(','), std::string::npos);
}

}  // namespace
}  // namespace qzsim::testing
