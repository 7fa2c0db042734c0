// Session and throttling faults on the current interface.

#include "current_test.h"

namespace qzsim::testing {
namespace {

using nlohmann::json;

// Signs in as 10001 before each test. fetch() then sends that session's cookies and token, so any
// refusal comes from the fault rule.
class CurrentFaultsTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    session_ = sign_in(*sim_, "10001");
  }
  HttpResult fetch(const std::string &target) { return get_signed_in(*sim_, session_, target); }
  TestSession session_;
};

TEST_F(CurrentFaultsTest, SessionEndsAfterTheRequestsItLetsThrough) {
  // A rule names an endpoint before '='. With signed-out:2, two requests pass and every later one
  // gets the signed-out answer.
  add_fault("get_abs=signed-out:2");
  const std::string target = blog_list_current("10001", 0, 15);
  EXPECT_EQ(unwrap(fetch(target).body)["code"], 0);
  EXPECT_EQ(unwrap(fetch(target).body)["code"], 0);
  for (int i = 0; i < 3; ++i) {
    const HttpResult r = fetch(target);
    EXPECT_EQ(r.status, 200);
    const json j = unwrap(r.body);
    EXPECT_EQ(j["code"], -3000);
    EXPECT_EQ(j["message"], "请先登录");
  }
  // Other paths keep their session; the signed-out answer is wrapped like theirs.
  EXPECT_EQ(unwrap(fetch(album_list_current("10001", 0, 40)).body, "shine0_Callback")["code"], 0);
  // Without a count the rule takes effect on the very next request.
  add_fault("fcg_list_album_v3=signed-out");
  EXPECT_EQ(unwrap(fetch(album_list_current("10001", 0, 40)).body, "shine0_Callback")["code"], -3000);
}

// The sign-in redirect answers 302 and points Location at the simulator's own sign-in path.
TEST_F(CurrentFaultsTest, RedirectToSignInPointsAtTheSignInPage) {
  add_fault("cgi_list_photo=sign-in-redirect");
  const HttpResult r = fetch(photo_list_current("10001", "a1001", 0, 30));
  EXPECT_EQ(r.status, 302);
  EXPECT_NE(r.headers.find("Location: " + sim_->base_url() + "/cgi-bin/xlogin?"), std::string::npos) << r.headers;
  HttpOptions follow;
  follow.follow_redirects = true;
  // Followed without a session, the redirect ends on a page with a uin field.
  const HttpResult page = get("/proxy/domain/photo.qzone.qq.com/fcgi-bin/cgi_list_photo?topicId=a1001", follow);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("id=\"uin\""), std::string::npos) << page.body;
}

TEST_F(CurrentFaultsTest, ForbiddenAnswersTheStatus) {
  add_fault("get_comment_list=status:403");
  EXPECT_EQ(fetch(comment_list_current("10001", "1002", 0, 15)).status, 403);
}

// A rule with *2 lasts two requests. busy answers 200 with code -5008 in the body, and status:N
// answers N. The third request gets the normal answer.
TEST_F(CurrentFaultsTest, ThrottlingLastsForItsCountThenTheAnswersReturn) {
  struct Case {
    std::string rule;
    int status;
    bool busy_code;
  };
  const Case cases[] = {
      {"get_abs=busy*2", 200, true}, {"get_abs=status:429*2", 429, false}, {"get_abs=status:503*2", 503, false}};
  const std::string target = blog_list_current("10001", 0, 15);
  for (const Case &c : cases) {
    // Faults are cleared between cases so that a leftover rule cannot change the next case's
    // counts.
    ASSERT_EQ(get("/__sim/clear-faults").status, 200);
    add_fault(c.rule);
    for (int i = 0; i < 2; ++i) {
      const HttpResult r = fetch(target);
      EXPECT_EQ(r.status, c.status) << c.rule;
      if (c.busy_code) {
        const json j = unwrap(r.body);
        EXPECT_EQ(j["code"], -5008) << c.rule;
        EXPECT_EQ(j["message"], "服务器繁忙，请稍候再试。");
      }
    }
    const HttpResult after = fetch(target);
    EXPECT_EQ(after.status, 200) << c.rule;
    EXPECT_EQ(unwrap(after.body)["code"], 0) << c.rule;
  }
}

TEST_F(CurrentFaultsTest, ListingFaultsReachTheCurrentLists) {
  const std::string blogs = blog_list_current("10001", 15, 15);
  const std::string comments = comment_list_current("10001", "1002", 15, 15);

  // An empty endpoint name applies the listing fault to every list. An endless list reports the
  // largest 32-bit int as its total, and the items are numbered by position, so start 15 begins
  // with "无尽15".
  add_fault("=endless");
  const json endless_blogs = unwrap(fetch(blogs).body);
  EXPECT_EQ(endless_blogs["data"]["totalNum"], 2147483647);
  ASSERT_EQ(endless_blogs["data"]["list"].size(), 15u);
  EXPECT_EQ(endless_blogs["data"]["list"][0]["title"], "无尽15");
  EXPECT_EQ(unwrap(fetch(comments).body)["data"]["comments"].size(), 15u);

  ASSERT_EQ(get("/__sim/clear-faults").status, 200);
  add_fault("=stuck");
  // A stuck list keeps answering with its beginning: start 4 still shows the first post, only with
  // a new serial each time. Comments at start 15 also come back as a full 15 instead of 1.
  const json stuck_once = unwrap(fetch(blog_list_current("10001", 4, 4)).body);
  const json stuck_again = unwrap(fetch(blog_list_current("10001", 4, 4)).body);
  EXPECT_EQ(stuck_once["data"]["list"][0]["title"], "春天 来了");
  EXPECT_NE(stuck_once["data"]["serial"], stuck_again["data"]["serial"]);
  EXPECT_EQ(unwrap(fetch(comments).body)["data"]["comments"].size(), 15u);

  ASSERT_EQ(get("/__sim/clear-faults").status, 200);
  add_fault("=mangle");
  // A mangled answer keeps its callback prefix, which differs between the blog and photo
  // endpoints, but the JSON inside no longer parses.
  for (const auto &[target, name] : {std::pair{blogs, "_Callback"},
                                     {comments, "_Callback"},
                                     {album_list_current("10001", 0, 40), "shine0_Callback"},
                                     {photo_list_current("10001", "a1001", 0, 30), "shine0_Callback"}}) {
    const HttpResult r = fetch(target);
    EXPECT_TRUE(r.body.starts_with(std::string(name) + "({")) << r.body;
    EXPECT_THROW(unwrap(r.body, name), json::parse_error) << r.body;
  }
}

}  // namespace
}  // namespace qzsim::testing

namespace qzsim::testing {
namespace {

// Same sign-in as above, but without a fetch helper, because the deep answer must never reach
// unwrap().
class CurrentHostileAnswersTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    session_ = sign_in(*sim_, "10001");
  }
  TestSession session_;
};

// Checked as text: the nested answer is not handed to a parser that recurses.
TEST_F(CurrentHostileAnswersTest, ACommentNestedNDeepOrNMebibytesLong) {
  // Each rule has a count of one. The first request draws the 3000-deep comment and the second
  // draws the mebibyte-long one.
  add_fault("get_comment_list=deep-comment:3000*1");
  add_fault("get_comment_list=long-comment:1*1");
  const std::string target = comment_list_current("10001", "1002", 0, 15);
  const std::string deep = get_signed_in(*sim_, session_, target).body;
  const std::string prefix = R"("content":)";
  const size_t content = deep.find(prefix);
  ASSERT_NE(content, std::string::npos) << deep.substr(0, 200);
  const size_t start = content + prefix.size();
  // Exactly 3000 '[' follow "content":, and the next 3000 bytes are ']', so the nesting is
  // balanced.
  EXPECT_EQ(deep.find_first_not_of('[', start) - start, 3000u);
  EXPECT_EQ(deep.compare(start + 3000, 3000, std::string(3000, ']')), 0);
  EXPECT_TRUE(deep.ends_with(R"(,"replyNum":0,"replies":[]}]}});)")) << deep.substr(deep.size() - 40);

  // The long comment is ordinary flat JSON, so it is parsed and its content measured, 1024 * 1024
  // bytes.
  const json lengthy = unwrap(get_signed_in(*sim_, session_, target).body);
  EXPECT_EQ(lengthy["code"], 0);
  EXPECT_EQ(lengthy["data"]["comments"][0]["content"].get<std::string>().size(), 1024u * 1024u);
}

}  // namespace
}  // namespace qzsim::testing
