// The short posts and the message board of the current interface, served from the
// demo account.

#include "current_test.h"
#include "current_pages.h"
#include "media_bytes.h"
#include "mood_pages.h"

namespace qzsim::testing {
namespace {

using nlohmann::json;

// pos is the zero-based offset into the visible posts and num is the page size. The format
// defaults to jsonp; "json" gives a body that json::parse reads directly.
std::string mood_list(const std::string &qq, int pos, int num, const std::string &format = "jsonp") {
  return "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_msglist_v6?uin=" + qq +
         "&ftype=0&sort=0&pos=" + std::to_string(pos) + "&num=" + std::to_string(num) +
         "&replynum=100&code_version=1&format=" + format;
}

std::string mood_detail(const std::string &qq, const std::string &tid) {
  return "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_msgdetail_v6?uin=" + qq + "&tid=" + tid +
         "&t1_source=1&not_trunc_con=1&format=json";
}

std::string mood_pictures(const std::string &qq, const std::string &tid) {
  return "/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_get_pics_v6?uin=" + qq + "&tid=" + tid + "&format=json";
}

std::string board(const std::string &qq, int start, int num, const std::string &format = "jsonp") {
  // uin is fixed to the visitor 20001, while hostUin names the space being read.
  return "/proxy/domain/m.qzone.qq.com/cgi-bin/new/get_msgb?uin=20001&hostUin=" + qq +
         "&start=" + std::to_string(start) + "&num=" + std::to_string(num) + "&format=" + format;
}

// Collects each msglist entry's tid in order. It yields an empty vector when msglist is not an
// array, as past the end of the list.
std::vector<std::string> tids_of(const json &answer) {
  std::vector<std::string> tids;
  if (answer["msglist"].is_array())
    for (const json &m : answer["msglist"]) tids.push_back(m["tid"]);
  return tids;
}

class MoodPagesTest : public SimTest {
 protected:
  // Both sessions are made after the base SetUp has started the simulator. 20001 is the default
  // visitor and 10001 owns the space.
  void SetUp() override {
    SimTest::SetUp();
    visitor_ = sign_in(*sim_, "20001");
    owner_ = sign_in(*sim_, "10001");
  }
  // Errors come back as a code inside a 200 answer, so every call here expects HTTP 200 before
  // unwrapping. A null session means the visitor.
  json answer(const std::string &target, const TestSession *s = nullptr) {
    const HttpResult r = get_signed_in(*sim_, s ? *s : visitor_, target);
    EXPECT_EQ(r.status, 200) << target;
    return unwrap(r.body);
  }
  TestSession visitor_, owner_;
};

TEST_F(MoodPagesTest, OnlyASignedInVisitorBehindTheProxyIsAnswered) {
  for (const std::string &target :
       {mood_list("10001", 0, 20), mood_detail("10001", "m5"), mood_pictures("10001", "m4"), board("10001", 0, 10)}) {
    // The g_tk alone, without the session's cookies, gets code -3000. The same target with the
    // cookies gets code 0.
    const HttpResult out = get(target + "&g_tk=" + visitor_.g_tk);
    EXPECT_EQ(unwrap(out.body)["code"], -3000) << target;
    EXPECT_EQ(answer(target)["code"], 0) << target;
    // Without the proxy prefix the paths are unknown.
    const std::string bare = target.substr(target.find("/cgi-bin/"));
    EXPECT_EQ(get_signed_in(*sim_, visitor_, bare).status, 404) << bare;
  }
}

TEST_F(MoodPagesTest, ListPagesByPosAndNumAndCountsThePrivatePost) {
  // m3 is private, so the visitor's list skips it but total still counts 5. Pages of 2 therefore
  // give m5,m4 then m2,m1, and pos 4 is past the four visible posts.
  const json first = answer(mood_list("10001", 0, 2));
  EXPECT_EQ(first["total"], 5);
  EXPECT_EQ(tids_of(first), (std::vector<std::string>{"m5", "m4"}));
  EXPECT_EQ(tids_of(answer(mood_list("10001", 2, 2))), (std::vector<std::string>{"m2", "m1"}));
  const json end = answer(mood_list("10001", 4, 2));
  EXPECT_TRUE(end["msglist"].is_null()) << end.dump();
  EXPECT_EQ(end["total"], 5);
  // The owner sees the private post too; the page size is kept to 20.
  EXPECT_EQ(tids_of(answer(mood_list("10001", 0, 100), &owner_)),
            (std::vector<std::string>{"m5", "m4", "m3", "m2", "m1"}));
  // The visitor's detail of the private post gives -4016; the owner's gives its content.
  EXPECT_EQ(answer(mood_detail("10001", "m3"))["code"], -4016);
  EXPECT_EQ(answer(mood_detail("10001", "m3"), &owner_)["content"], "私密的一条");
  // Plain JSON when asked, the same records.
  const HttpResult plain = get_signed_in(*sim_, visitor_, mood_list("10001", 0, 2, "json"));
  EXPECT_EQ(plain.body.front(), '{');
  EXPECT_EQ(tids_of(json::parse(plain.body)), (std::vector<std::string>{"m5", "m4"}));
  // A space the service does not show.
  EXPECT_EQ(answer(mood_list("99999", 0, 20))["code"], -4009);
  EXPECT_EQ(answer(board("99999", 0, 10))["code"], -4009);
}

TEST_F(MoodPagesTest, LongTextIsCutInTheListAndWholeInTheDetail) {
  // The newest post, m5, is listed cut to utf8_prefix(whole, 100) and flagged has_more_con 1. The
  // detail answer has the whole text and no flag.
  const json listed = answer(mood_list("10001", 0, 1))["msglist"][0];
  const json detail = answer(mood_detail("10001", "m5"));
  const std::string cut = listed["content"], whole = detail["content"];
  EXPECT_EQ(listed["has_more_con"], 1);
  EXPECT_EQ(utf8_prefix(whole, 100), cut);
  EXPECT_GT(whole.size(), cut.size());
  EXPECT_TRUE(whole.ends_with("最后到了山顶。")) << whole;
  EXPECT_FALSE(detail.contains("has_more_con"));
  // A short text is not flagged.
  EXPECT_FALSE(answer(mood_list("10001", 1, 1))["msglist"][0].contains("has_more_con"));
}

TEST_F(MoodPagesTest, NinePicturesListedTwelveInThePictureList) {
  // Second in the list, m4 reports pictotal 12 but pic holds only 9. The picture-list call returns
  // all 12, and the first equals pic[0].url3.
  const json post = answer(mood_list("10001", 1, 1))["msglist"][0];
  EXPECT_EQ(post["tid"], "m4");
  EXPECT_EQ(post["pictotal"], 12);
  ASSERT_EQ(post["pic"].size(), 9u);
  const json all = answer(mood_pictures("10001", "m4"));
  ASSERT_EQ(all["imageUrls"].size(), 12u);
  EXPECT_EQ(all["imageUrls"][0], post["pic"][0]["url3"]);
  // The large address has the post's bytes; the small one fewer, other bytes.
  const std::string big = all["imageUrls"][11], small = post["pic"][0]["url1"];
  const HttpResult picture = http_get(big);
  EXPECT_EQ(picture.status, 200);
  // The last large address serves media_bytes of its /media/ path at 3000 bytes. The url1 preview
  // must be shorter.
  EXPECT_EQ(picture.body, media_bytes(big.substr(big.find("/media/")), 3000));
  const HttpResult preview = http_get(small);
  EXPECT_EQ(preview.status, 200);
  EXPECT_LT(preview.body.size(), 3000u);
}

TEST_F(MoodPagesTest, ForwardCommentsRepliesPlaceAndDevice) {
  // Newest first, with m3 hidden from the visitor: index 0 is m5 and index 2 is the forward m2.
  const json list = answer(mood_list("10001", 0, 20));
  const json &hike = list["msglist"][0];
  EXPECT_EQ(hike["cmtnum"], 2);
  EXPECT_EQ(hike["lbs"]["idname"], "黄山");
  EXPECT_EQ(hike["source_name"], "iPhone");
  // Times in answers are epoch seconds of a Beijing local time, as beijing_seconds gives them.
  EXPECT_EQ(hike["created_time"], beijing_seconds("2012-05-05 09:00"));
  const json &comment = hike["commentlist"][0];
  EXPECT_EQ(comment["uin"], 20001);
  EXPECT_EQ(comment["content"], "好美[em]e100[/em]");
  // list_3 holds the replies under a comment, in order.
  ASSERT_EQ(comment["list_3"].size(), 2u);
  EXPECT_EQ(comment["list_3"][0]["name"], "小明");
  EXPECT_EQ(comment["list_3"][1]["content"], "下次一起");
  const json &forward = list["msglist"][2];
  EXPECT_EQ(forward["tid"], "m2");
  EXPECT_EQ(forward["rt_tid"], "r77");
  EXPECT_EQ(forward["rt_uin"], 20003);
  EXPECT_EQ(forward["rt_uinname"], "老王");
  EXPECT_EQ(forward["rt_con"]["content"], "原文在这里");
  // Only the forwarded post carries rt_ fields.
  EXPECT_FALSE(hike.contains("rt_tid"));
}

TEST_F(MoodPagesTest, BoardPagesByStartAndNumWithTheOwnersReplies) {
  // The board has 3 messages with id 3 first. start 0 num 2 gives two, start 2 gives the last one
  // with two replies, and start 3 gives an empty commentList.
  const json first = answer(board("10001", 0, 2));
  EXPECT_EQ(first["data"]["total"], 3);
  const json &list = first["data"]["commentList"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["id"], "3");
  EXPECT_EQ(list[0]["nickname"], "Amy");
  EXPECT_EQ(list[0]["pubtime"], beijing_seconds("2012-06-03 12:00"));
  EXPECT_EQ(list[0]["htmlContent"], "来踩踩");
  ASSERT_EQ(list[0]["replyList"].size(), 1u);
  EXPECT_EQ(list[0]["replyList"][0]["uin"], 10001);
  EXPECT_EQ(list[0]["replyList"][0]["content"], "欢迎");
  // htmlContent keeps markup as given.
  EXPECT_EQ(list[1]["htmlContent"], "<b>你好</b>");
  const json rest = answer(board("10001", 2, 2));
  ASSERT_EQ(rest["data"]["commentList"].size(), 1u);
  EXPECT_EQ(rest["data"]["commentList"][0]["replyList"].size(), 2u);
  EXPECT_TRUE(answer(board("10001", 3, 2))["data"]["commentList"].empty());
}

TEST_F(MoodPagesTest, CrowdedFaultTurnsVisitorsAwayForItsCount) {
  // The rule's count of 2 means the next two board requests get -10000 with the busy message. The
  // third is answered normally.
  add_fault("get_msgb=crowded*2");
  for (int i = 0; i < 2; ++i) {
    const json busy = answer(board("10001", 0, 10));
    EXPECT_EQ(busy["code"], -10000);
    EXPECT_EQ(busy["message"], "使用人数过多，请稍后再试");
  }
  EXPECT_EQ(answer(board("10001", 0, 10))["code"], 0);
  // Other paths are untouched by the rule.
  EXPECT_EQ(answer(mood_list("10001", 0, 20))["code"], 0);
}

}  // namespace
}  // namespace qzsim::testing
