#include "media_bytes.h"
#include "sim_test.h"

#include <algorithm>

namespace qzsim::testing {
namespace {

// A picture of 3000 bytes whose content the generator predicts.
const std::string kPicture = "/media/blog/10001/1001/0.jpg";
const std::string kPictureRule = "1001/0\\.jpg$";
const std::string kPictureBytes = media_bytes(kPicture, 3000);

using FaultModesTest = SimTest;

TEST_F(FaultModesTest, StatusAnswersTheCodeWithAnErrorPage) {
  for (int code : {404, 500, 503}) {
    ASSERT_EQ(get("/__sim/clear-faults").status, 200);
    add_fault(kPictureRule + "=status:" + std::to_string(code));
    const HttpResult r = get(kPicture);
    EXPECT_EQ(r.status, code);
    EXPECT_NE(r.body.find(std::to_string(code)), std::string::npos);
  }
  // Other paths are untouched.
  EXPECT_EQ(get("/media/blog/10001/1001/1.jpg").status, 200);
}

TEST_F(FaultModesTest, RedirectLoopPointsAtItself) {
  add_fault("titlelist=redirect-loop");
  const std::string target = title_list_target("10001", 0);
  const HttpResult once = get(target);
  EXPECT_EQ(once.status, 302);
  EXPECT_NE(once.headers.find("Location: " + url(target) + "\r\n"), std::string::npos) << once.headers;
  HttpOptions follow;
  follow.follow_redirects = true;
  follow.max_redirects = 5;
  EXPECT_EQ(get(target, follow).code, CURLE_TOO_MANY_REDIRECTS);
}

TEST_F(FaultModesTest, ResetBeforeSendsNothing) {
  add_fault(kPictureRule + "=reset-before");
  const HttpResult r = get(kPicture);
  EXPECT_EQ(r.code, CURLE_GOT_NOTHING);
  EXPECT_TRUE(r.body.empty());
  EXPECT_TRUE(r.headers.empty());
}

TEST_F(FaultModesTest, ResetMidSendsHalfOfTheAnnouncedBody) {
  add_fault(kPictureRule + "=reset-mid");
  const HttpResult r = get(kPicture);
  EXPECT_EQ(r.code, CURLE_PARTIAL_FILE);
  EXPECT_EQ(r.content_length, 3000);
  EXPECT_EQ(r.body, kPictureBytes.substr(0, 1500));
}

TEST_F(FaultModesTest, ShortAnnouncesMoreThanItSends) {
  add_fault(kPictureRule + "=short");
  const HttpResult r = get(kPicture);
  EXPECT_EQ(r.code, CURLE_PARTIAL_FILE);
  EXPECT_GT(r.content_length, 3000);
  EXPECT_EQ(r.body, kPictureBytes);
}

TEST_F(FaultModesTest, ByteFaultsEditTheNormalBody) {
  const std::string page = get("/tongji.html").body;
  ASSERT_FALSE(page.empty());

  add_fault(kPictureRule + "=zero-byte");
  add_fault("tongji=half-gbk");
  const HttpResult zero = get(kPicture);
  EXPECT_EQ(zero.body, kPictureBytes.substr(0, 1500) + std::string(1, '\0') + kPictureBytes.substr(1500));
  EXPECT_EQ(zero.content_length, 3001);
  EXPECT_EQ(get("/tongji.html").body, page + "\xB0");
}

TEST_F(FaultModesTest, RandomEmptyAndHugeReplaceTheBody) {
  add_fault("tongji=random:777");
  add_fault("msgrd=empty");
  add_fault("counter=huge:3");
  const HttpResult a = get("/tongji.html"), b = get("/tongji.html");
  EXPECT_EQ(a.body.size(), 777u);
  EXPECT_EQ(b.body.size(), 777u);
  EXPECT_NE(a.body, b.body);
  const HttpResult empty = get("/msgrd");
  EXPECT_EQ(empty.status, 200);
  EXPECT_EQ(empty.content_length, 0);
  EXPECT_TRUE(empty.body.empty());
  const HttpResult huge = get("/counter.js?x=1");
  EXPECT_EQ(huge.code, CURLE_OK);
  EXPECT_EQ(huge.content_length, 3 * 1024 * 1024);
  EXPECT_TRUE(huge.body == media_bytes("/counter.js?x=1", 3 * 1024 * 1024));
}

TEST_F(FaultModesTest, RandomOnAPictureIsNoiseNotAnImage) {
  add_fault(kPictureRule + "=random:3000");
  const HttpResult a = get(kPicture), b = get(kPicture);
  for (const HttpResult *r : {&a, &b}) {
    EXPECT_EQ(r->body.size(), 3000u);
    EXPECT_NE(r->body.substr(0, 2), "\xFF\xD8");
    EXPECT_NE(r->body, kPictureBytes);
  }
  EXPECT_NE(a.body, b.body);
}

TEST_F(FaultModesTest, DripAndLatencyStillDeliverTheWholeBody) {
  const std::string script = get("/counter.js").body;
  add_fault("counter=drip:3");
  add_fault(kPictureRule + "=latency:50");
  const HttpResult dripped = get("/counter.js");
  EXPECT_EQ(dripped.code, CURLE_OK);
  EXPECT_EQ(dripped.body, script);
  // One byte per write on the server side cannot all arrive in one piece.
  EXPECT_GT(dripped.pieces, 1u);
  EXPECT_EQ(get(kPicture).body, kPictureBytes);
}

TEST_F(FaultModesTest, TrickleDeliversTheWholeBodyInPieces) {
  // A rate of ten times a quarter of the body: a quarter every tenth of a
  // second, so the body comes in about four pieces.
  add_fault(kPictureRule + "=trickle:" + std::to_string(kPictureBytes.size() * 10 / 4));
  const HttpResult trickled = get(kPicture);
  EXPECT_EQ(trickled.code, CURLE_OK);
  EXPECT_EQ(trickled.content_length, static_cast<long long>(kPictureBytes.size()));
  EXPECT_EQ(trickled.body, kPictureBytes);
  EXPECT_GT(trickled.pieces, 2u);
}

TEST_F(FaultModesTest, CountLimitsARuleToItsFirstMatches) {
  add_fault(kPictureRule + "=status:500*2");
  EXPECT_EQ(get(kPicture).status, 500);
  EXPECT_EQ(get("/media/blog/10001/1001/1.jpg").status, 200);  // not matched, not counted
  EXPECT_EQ(get(kPicture).status, 500);
  const HttpResult third = get(kPicture);
  EXPECT_EQ(third.status, 200);
  EXPECT_EQ(third.body, kPictureBytes);
}

TEST_F(FaultModesTest, FirstMatchingRuleWithUsesLeftApplies) {
  add_fault("blog/10001=status:404*1");
  add_fault("\\.jpg=status:503");
  EXPECT_EQ(get(kPicture).status, 404);
  EXPECT_EQ(get(kPicture).status, 503);
  EXPECT_EQ(get("/media/photo/10001/a1001/0.jpg").status, 503);
  ASSERT_EQ(get("/__sim/clear-faults").status, 200);
  EXPECT_EQ(get(kPicture).status, 200);
}

TEST_F(FaultModesTest, RulesMatchTheQueryToo) {
  add_fault("uin=20016&.*from=15&=status:500");
  EXPECT_EQ(get(title_list_target("20016", 0)).status, 200);
  EXPECT_EQ(get(title_list_target("20016", 15)).status, 500);
}

TEST_F(FaultModesTest, MangleBreaksTheRecordsOfEachPage) {
  add_fault("=mangle");
  // Every second title record loses its id marker.
  const auto titles = records(get(title_list_target("20016", 0)).body, gbk("false;(.*?)<!-- 右边功能选项 -->"));
  ASSERT_EQ(titles.size(), 15u);
  const auto without_id = std::count_if(
      titles.begin(), titles.end(), [](const std::string &r) { return r.find("selectBlog(") == std::string::npos; });
  EXPECT_EQ(without_id, 7);
  // Every second album and photo loses its closing marker, merging it into the next.
  EXPECT_EQ(records(get(album_list_target("10001")).body, "<id>(.*?)</total>").size(), 2u);
  EXPECT_EQ(records(get(photo_list_target("10001", "a1001")).body, "<pic>(.*?)</uploadtime>").size(), 3u);
  // The article's body markers come in the wrong order and "category" is gone.
  const std::string article = get(article_target("10001", "1002")).body;
  const auto start = article.find(gbk("<!-- 日志内容 开始 -->")), end = article.find(gbk("<!-- 日志内容 结束 -->"));
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_LT(end, start);
  EXPECT_EQ(article.find("category"), std::string::npos);
  // Of a post's pictures and players, every second one loses the marker that
  // ends it: the picture its style, the player the blank after its address.
  // 1001 shows its first picture twice, then its second, which is left without
  // a match of its own.
  const std::string pictures = get(article_target("10001", "1001")).body;
  EXPECT_EQ(records(pictures, "><img (.*?) style=").size(), 2u);
  const std::string players = get(article_target("10001", "1004")).body;
  const auto embedded = records(players, "enablecontextmenu(.*?)</p>");
  ASSERT_EQ(embedded.size(), 2u);
  const auto address_end = [](const std::string &m) { return m.find("\" ", m.find("src=\"")); };
  EXPECT_NE(address_end(embedded[0]), std::string::npos);
  EXPECT_EQ(address_end(embedded[1]), std::string::npos);
  // The comment list is never closed, and the portrait reply has a single comma.
  EXPECT_EQ(get(comment_target("10001", "1002", 0)).body.find("}}"), std::string::npos);
  const std::string portrait = get(portrait_target("10001")).body;
  EXPECT_EQ(std::count(portrait.begin(), portrait.end(), ','), 0);
}

TEST_F(FaultModesTest, FramingFaultsGoOutAsWritten) {
  // Each answer as it goes over the wire; the getter here never decodes.
  add_fault(kPictureRule + "=gzip-cut*1");
  HttpResult r = get(kPicture);
  EXPECT_NE(r.headers.find("Content-Encoding: gzip\r\n"), std::string::npos) << r.headers;
  EXPECT_EQ(r.code, CURLE_OK);
  EXPECT_EQ(static_cast<long long>(r.body.size()), r.content_length);
  EXPECT_EQ(r.body.substr(0, 2), "\x1F\x8B");  // the start of a gzip member, cut short
  add_fault(kPictureRule + "=two-lengths*1");
  r = get(kPicture);
  EXPECT_NE(r.headers.find("Content-Length: 3000\r\nContent-Length: 1500\r\n"), std::string::npos) << r.headers;
  add_fault(kPictureRule + "=no-headers*1");
  r = get(kPicture);
  EXPECT_TRUE(r.body.empty());
  EXPECT_EQ(r.headers.find("Content-Type"), std::string::npos) << r.headers;
  add_fault(kPictureRule + "=gzip-bomb:64*1");
  r = get(kPicture);
  EXPECT_NE(r.headers.find("Content-Encoding: gzip\r\n"), std::string::npos) << r.headers;
  EXPECT_LT(r.body.size(), 1u << 20);  // 64 MiB of zero bytes, gzip-encoded
  EXPECT_GT(r.body.size(), 1000u);
  // Rules used up: the picture again.
  EXPECT_EQ(get(kPicture).body, kPictureBytes);
}

TEST_F(FaultModesTest, ListingsWithoutEndOrStuckOnTheFirstPage) {
  add_fault("titlelist.*from=990=endless*1");
  const auto far = records(get(title_list_target("10001", 990)).body, gbk("false;(.*?)<!-- 右边功能选项 -->"));
  ASSERT_EQ(far.size(), 15u);
  EXPECT_NE(far[0].find("selectBlog(900000990)"), std::string::npos) << far[0];
  add_fault("blog_get_data=endless*1");
  const std::string comments = get(comment_target("10001", "1002", 600000)).body;
  EXPECT_NE(comments.find("\"replyid\":600001,"), std::string::npos) << comments.substr(0, 200);
  add_fault("blog_output_data=endless*1");
  EXPECT_NE(get(article_target("10001", "1002")).body.find("\"replynum\":2147483647,\n"), std::string::npos);
  // Stuck: the first page for any offset, never twice the same bytes.
  add_fault("titlelist=stuck*2");
  const std::string first = get(title_list_target("20016", 15)).body;
  const std::string second = get(title_list_target("20016", 30)).body;
  EXPECT_NE(first, second);
  const auto pattern = gbk("false;(.*?)<!-- 右边功能选项 -->");
  EXPECT_EQ(records(first, pattern), records(get(title_list_target("20016", 0)).body, pattern));
  EXPECT_EQ(records(second, pattern).size(), 15u);
}

TEST_F(FaultModesTest, BadRulesAreRefused) {
  for (const std::string rule :
       {"x=nonsense", "x=status", "x=status:99", "(=empty", "x=empty:3", "x=empty*0", "novalue"}) {
    EXPECT_EQ(get("/__sim/fault?rule=" + url_encode(rule)).status, 400) << rule;
  }
  EXPECT_EQ(get(kPicture).status, 200);
}

}  // namespace
}  // namespace qzsim::testing
