#include <gtest/gtest.h>

#include "album/album_requests.h"
#include "platform/gbk.h"
#include "web/regex_object.h"

namespace qz::album {
namespace {

// Two records of each kind as the service lays them out: CDATA values end in
// one blank, the album record ends at </total>, the photo record at
// </uploadtime>.
const std::string kAlbumXml =
    G("<?xml version=\"1.0\" encoding=\"GBK\"?><data><album>"
      "<id>A1</id><name><![CDATA[旅行 ]]></name><pre><![CDATA[http://h/c1.jpg ]]></pre><total>12</total>"
      "</album><album>"
      "<id>A2</id><name><![CDATA[空 ]]></name><pre><![CDATA[ ]]></pre><total>0</total></album></data>");
const std::string kPhotoXml =
    G("<data><pic><name><![CDATA[春游 ]]></name><origin_url><![CDATA[http://h/p/1.jpg ]]></origin_url>"
      "<uploadtime>2009-05-01 10:00:00</uploadtime></pic>"
      "<pic><name><![CDATA[a b ]]></name><origin_url><![CDATA[http://h/p/2.jpg ]]></origin_url>"
      "<uploadtime>2009-05-02</uploadtime></pic></data>");

std::vector<std::string> Records(std::string_view pattern, const std::string& text) {
  RegexObject regex;
  regex.Compile(pattern);
  std::vector<std::string> out;
  for (const auto& m : regex.SearchAll(text)) out.push_back(MatchText(m, text));
  return out;
}

TEST(AlbumRecords, EachLazyMatchIsOneRecordWithItsFields) {
  const auto albums = Records(kAlbumRecordPattern, kAlbumXml);
  ASSERT_EQ(albums.size(), 2u);
  const AlbumRecord a = CutAlbumRecord(albums[0]);
  EXPECT_EQ(a.id, "A1");
  EXPECT_EQ(a.name, G("旅行"));  // the blank before ]]> is not part of the value
  EXPECT_EQ(a.cover, "http://h/c1.jpg");
  EXPECT_EQ(a.photoCount, "12");
  const AlbumRecord b = CutAlbumRecord(albums[1]);
  EXPECT_EQ(b.id, "A2");
  EXPECT_EQ(b.cover, "");
  EXPECT_EQ(b.photoCount, "0");

  const auto photos = Records(kPhotoRecordPattern, kPhotoXml);
  ASSERT_EQ(photos.size(), 2u);
  const PhotoRecord p = CutPhotoRecord(photos[0]);
  EXPECT_EQ(p.name, G("春游"));
  EXPECT_EQ(p.url, "http://h/p/1.jpg");
  EXPECT_EQ(p.uploadTime, "2009-05-01 10:00:00");
  EXPECT_EQ(CutPhotoRecord(photos[1]).name, "a b");  // inner blanks stay
}

TEST(AlbumRecords, AMissingMarkerEmptiesOnlyItsField) {
  // No blank before ]]>: the right marker is missing, the name is empty.
  const AlbumRecord a = CutAlbumRecord("<id>7</id><name><![CDATA[x]]></name><total>3</total>");
  EXPECT_EQ(a.name, "");
  EXPECT_EQ(a.id, "7");
  EXPECT_EQ(a.photoCount, "3");
  const PhotoRecord p = CutPhotoRecord("<pic><name><![CDATA[n ]]></name><uploadtime>t</uploadtime>");
  EXPECT_EQ(p.url, "");
  EXPECT_EQ(p.name, "n");
  EXPECT_EQ(p.uploadTime, "t");
}

TEST(AlbumRequests, PathsAndQueryKeepTheQqAsTyped) {
  const ServiceHosts hosts("http://127.0.0.1:1");
  EXPECT_EQ(AlbumListUrl(hosts, "1 2"), "http://127.0.0.1:1/fcgi-bin/fcg_list_album?uin=1 2");
  EXPECT_EQ(PhotoListUrl(hosts, "10001", "A1"), "http://127.0.0.1:1/fcgi-bin/fcg_list_photo?uin=10001&albumid=A1");
  EXPECT_EQ(PhotoListUrl(hosts, "10001", ""), "http://127.0.0.1:1/fcgi-bin/fcg_list_photo?uin=10001&albumid=");
}

}  // namespace
}  // namespace qz::album
