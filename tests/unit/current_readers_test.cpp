// The readers of the signed-in interface: its JSON answers become the same
// rows the classic pages give.

#include <gtest/gtest.h>

#include "album/current_album_readers.h"
#include "blog/current_blog_readers.h"
#include "platform/gbk.h"
#include "session/local_time.h"

namespace qz {
namespace {

TEST(CurrentReadersTest, TitleListRowsFromEitherWrapping) {
  // The same list is tried inside a "_Callback(...);" wrapping and as bare JSON. Both must give
  // the same two rows.
  for (
      const char* answer : {
          R"(_Callback({"code":0,"data":{"totalNum":2,"list":[{"blogId":1001,"title":"春天 来了","pubTime":"2010-03-01 10:00","commentNum":0,"cate":"生活"},{"blogId":"x7","title":"a\"b","pubTime":"2010-07-01 09:30","cate":"旅游"}]}});)",
          R"({"code":0,"data":{"totalNum":2,"list":[{"blogId":1001,"title":"春天 来了","pubTime":"2010-03-01 10:00","commentNum":0,"cate":"生活"},{"blogId":"x7","title":"a\"b","pubTime":"2010-07-01 09:30","cate":"旅游"}]}})",
      }) {
    bool ok = false;
    const auto rows = blog::ReadCurrentTitleList(answer, ok);
    ASSERT_TRUE(ok) << answer;
    ASSERT_EQ(rows.size(), 2u);
    // Title and category come back GBK-encoded and are converted to UTF-8 for comparison. The date
    // is kept exactly as the service wrote it.
    EXPECT_EQ(gbk::toUtf8(rows[0].title), "春天 来了");
    EXPECT_EQ(gbk::toUtf8(rows[0].category), "生活");
    EXPECT_EQ(rows[0].date, "2010-03-01 10:00");
    // The numeric id 1001 and the string id "x7" both come back as text.
    EXPECT_EQ(rows[0].blogId, "1001");
    // The JSON escape is undone, so the title holds a bare quote. It is ASCII, so GBK and UTF-8
    // spell it alike and no conversion is needed.
    EXPECT_EQ(rows[1].title, "a\"b");
    EXPECT_EQ(rows[1].blogId, "x7");
  }
  bool ok = true;
  // An empty list is a valid answer: it gives no rows and must leave ok true.
  EXPECT_TRUE(blog::ReadCurrentTitleList(R"({"code":0,"data":{"totalNum":0,"list":[]}})", ok).empty());
  EXPECT_TRUE(ok);
  // Empty text, HTML, a list cut off mid-array and a non-zero code each make the reader report
  // failure through ok.
  for (const char* broken : {"", "<html>", R"({"code":0,"data":{"list":[)", R"({"code":-4009,"message":"x"})"}) {
    blog::ReadCurrentTitleList(broken, ok);
    EXPECT_FALSE(ok) << broken;
  }
}

TEST(CurrentReadersTest, CommentsBecomeTheClassicReplyList) {
  // 1278558420 is 2010-07-08 11:07 in Beijing time.
  const std::string answer =
      R"(_Callback({"code":0,"data":{"comments":[)"
      R"({"id":1,"poster":{"id":20001,"name":"小红"},"postTime":1278558420,"content":"风景[em]e100[/em]","replyNum":1,)"
      R"("replies":[{"poster":{"id":10001,"name":"小明"},"postTime":1278648000,"content":"谢谢"}]},)"
      R"({"id":2,"poster":{"id":"abc","name":"B\"o\\b"},"postTime":0,"content":"第2条\n评论","replyNum":0,"replies":[]}]}});)";
  bool ok = false;
  const auto rows = blog::ReadCurrentComments(answer, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(rows.size(), 2u);
  // The rows are written back as JSON text in the classic reply-list shape. The first comment
  // carries its one reply as flat replytime, replycontent, replynick and replyuin members; the
  // second, with no reply, has none of them. A postTime of 0 gives an empty time, the string
  // poster id stays quoted, and escapes in nick and content are written out again.
  const std::string expected =
      R"({"replyid":1,"uin":20001,"nick":"小红","time":"2010-07-08 11:07","content":"风景[em]e100[/em]","ismy":0,)"
      R"("replytime":"2010-07-09 12:00","replycontent":"谢谢","replynick":"小明","replyuin":10001},)"
      R"({"replyid":2,"uin":"abc","nick":"B\"o\\b","time":"","content":"第2条\n评论","ismy":0}])";
  EXPECT_EQ(gbk::toUtf8(blog::CommentRowsAsReplyList(rows)), expected);
  // A non-zero code fails even when the answer has no callback wrapping.
  blog::ReadCurrentComments(R"({"code":-4016,"message":"gone"})", ok);
  EXPECT_FALSE(ok);
}

TEST(CurrentReadersTest, ServiceTimesAreBeijingTime) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01 08:00"},
      {1278558420, "2010-07-08 11:07"},
      {951840000 - 8 * 3600, "2000-02-29 16:00"},  // a leap day
      {1704038400, "2024-01-01 00:00"},            // midnight in Beijing, 16:00 UTC the day before
      {-3600, "1970-01-01 07:00"},
  };
  // ServiceTimeText formats seconds since 1970 at an offset of eight hours, to the minute.
  // Negative seconds work too: -3600 gives 07:00 on the first day. The leap-day and midnight rows
  // check that the offset carries the date across a day boundary.
  for (const auto& c : cases) EXPECT_EQ(ServiceTimeText(c.seconds), c.text) << c.seconds;
}

TEST(CurrentReadersTest, AlbumRowsFromEitherView) {
  // The album array is found under either member name, and albumsInUser gives the total. A count
  // written as the string "7" reads the same as the number 12; both come back as text.
  for (const char* key : {"albumList", "albumListModeSort"}) {
    const std::string answer =
        std::string(R"(shine0_Callback({"code":0,"data":{"albumsInUser":3,")") + key +
        R"(":[{"id":"V1","name":"旅行","total":12,"pre":"http://p/1.jpg"},{"id":"V2","name":"x","total":"7","pre":""}]}});)";
    long long total = 0;
    bool ok = false;
    const auto rows = album::ReadCurrentAlbumList(answer, total, ok);
    ASSERT_TRUE(ok) << key;
    EXPECT_EQ(total, 3);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(gbk::toUtf8(rows[0].name), "旅行");
    EXPECT_EQ(rows[0].photoCount, "12");
    EXPECT_EQ(rows[0].cover, "http://p/1.jpg");
    EXPECT_EQ(rows[1].id, "V2");
    EXPECT_EQ(rows[1].photoCount, "7");
  }
  long long total = 0;
  bool ok = false;
  // An answer with no album array at all is still valid and gives no rows.
  EXPECT_TRUE(album::ReadCurrentAlbumList(R"({"code":0,"data":{"albumsInUser":0}})", total, ok).empty());
  EXPECT_TRUE(ok);
  album::ReadCurrentAlbumList(R"({"code":-4009,"message":"no"})", total, ok);
  EXPECT_FALSE(ok);
}

TEST(CurrentReadersTest, ThePhotoAddressIsTheLargestTheServiceKept) {
  const struct {
    const char* item;
    const char* url;
  } cases[] = {
      {R"({"url":"D","raw":"R","raw_upload":1,"origin_url":"O","origin_upload":1})", "O"},
      {R"({"url":"D","raw":"R","raw_upload":1,"origin_url":"","origin_upload":0})", "R"},
      {R"({"url":"D","raw":"R","raw_upload":0,"origin_url":"O","origin_upload":0})", "D"},
      {R"({"url":"D","raw":"R","raw_upload":1,"origin_url":"","origin_upload":1})", "R"},
      {R"({"url":"D"})", "D"},
  };
  // The cases rank the candidates. origin_url is used when origin_upload is 1 and it is not empty.
  // Otherwise raw is used when raw_upload is 1, and otherwise url. The fourth case shows that an
  // empty origin_url falls back to raw even when flagged as uploaded.
  for (const auto& c : cases) {
    const std::string answer = std::string(R"({"code":0,"data":{"totalInAlbum":1,"photoList":[)") + c.item + "]}}";
    long long total = 0;
    bool ok = false;
    const auto rows = album::ReadCurrentPhotoList(answer, total, ok);
    ASSERT_TRUE(ok) << c.item;
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].url, c.url) << c.item;
    EXPECT_EQ(total, 1);
  }
  long long total = 0;
  bool ok = false;
  // The wrapped answer gives the photo name GBK-encoded like the other readers' text. uploadtime
  // is kept whole, seconds included.
  const auto rows = album::ReadCurrentPhotoList(
      R"(shine0_Callback({"code":0,"data":{"totalInAlbum":1,"photoList":[{"name":"海边","uploadtime":"2012-05-01 10:00:00","url":"D"}]}});)",
      total, ok);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(gbk::toUtf8(rows[0].name), "海边");
  EXPECT_EQ(rows[0].uploadTime, "2012-05-01 10:00:00");
}

// The shooting time is kept as the service wrote it; the 0 it writes for a
// photo without one, an empty text or no member at all keep none.
TEST(CurrentReadersTest, ThePhotoKeepsItsShootingTime) {
  const struct {
    const char* member;
    const char* shootTime;
  } cases[] = {
      {R"("rawshoottime":"2009-08-07 06:05:04",)", "2009-08-07 06:05:04"},
      {R"("rawshoottime":0,)", ""},
      {R"("rawshoottime":"0",)", ""},
      {R"("rawshoottime":"",)", ""},
      {R"("rawshoottime":-5,)", ""},
      {"", ""},
      {R"("rawshoottime":1278558420,)", "2010-07-08 11:07"},  // seconds since 1970, read as the list writes them
  };
  // Each case places one rawshoottime member, or none, ahead of uploadtime. Zero, "0", empty and
  // negative values all give no shooting time. A positive number is read as seconds and formatted
  // like the comment times.
  for (const auto& c : cases) {
    const std::string answer = std::string(R"({"code":0,"data":{"totalInAlbum":1,"photoList":[{)") + c.member +
                               R"("uploadtime":"2012-05-01 10:00:00","url":"D"}]}})";
    long long total = 0;
    bool ok = false;
    const auto rows = album::ReadCurrentPhotoList(answer, total, ok);
    ASSERT_EQ(rows.size(), 1u) << c.member;
    EXPECT_EQ(rows[0].shootTime, c.shootTime) << c.member;
    // The upload time must come out the same whichever shooting-time form comes before it in the
    // object.
    EXPECT_EQ(rows[0].uploadTime, "2012-05-01 10:00:00") << c.member;
  }
}

}  // namespace
}  // namespace qz
