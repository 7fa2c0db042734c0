// The signed-in interface's request rules: which cookies go with a request,
// how an answer is read (signed out, busy, answered), and the pace.

#include <gtest/gtest.h>

#include <functional>

#include "session/pacer.h"
#include "session/service_client.h"
#include "shell/action_report.h"
#include "support/make_cookie.h"

namespace qz {
namespace {

TEST(ServiceClientTest, CookiesOfTheRealHostAndOfTheRedirection) {
  Session s;
  s.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
  s.Set(test::MakeCookie("user.qzone.qq.com", "p_skey", "A"));
  s.Set(test::MakeCookie("photo.qzone.qq.com", "p_skey", "B"));
  s.Set(test::MakeCookie("127.0.0.1", "sim", "S"));
  s.Set(test::MakeCookie(".example.com", "other", "X"));

  const ServiceHosts real;
  EXPECT_EQ(SessionCookieHeader(s, real, Host::UserProxy), "uin=o0010001; p_skey=A");
  // Each host gets its own: the blog host sees neither the proxy's key nor the photo host's.
  EXPECT_EQ(SessionCookieHeader(s, real, Host::Blog), "uin=o0010001");
  // Redirected: the real host's cookies, then the redirection's own.
  const ServiceHosts sim("http://127.0.0.1:8080");
  EXPECT_EQ(SessionCookieHeader(s, sim, Host::UserProxy), "uin=o0010001; p_skey=A; sim=S");
  EXPECT_EQ(SessionCookieHeader(Session{}, sim, Host::UserProxy), "");
  // A redirection to a host under the real one's domain sends no cookie twice.
  const ServiceHosts sub("http://sim.qq.com:9");
  EXPECT_EQ(SessionCookieHeader(s, sub, Host::UserProxy), "uin=o0010001; p_skey=A");
}

TEST(ServiceClientTest, ASessionOfOtherSitesHoldsNoServiceCookies) {
  struct Case {
    const char* domain;
    const char* service;  // empty: the real hosts
    bool holds;
  };
  const Case cases[] = {
      {".qq.com", "", true},
      {"user.qzone.qq.com", "", true},
      {".example.com", "", false},
      // Another host of the service, whose cookies never go with the proxy's requests.
      {"photo.qzone.qq.com", "", false},
      {"127.0.0.1", "http://127.0.0.1:8080", true},
      {"127.0.0.1", "", false},
      {".example.com", "http://127.0.0.1:8080", false},
  };
  for (const Case& c : cases) {
    Session s;
    s.Set(test::MakeCookie(c.domain, "uin", "o0010001"));
    EXPECT_EQ(HoldsServiceCookies(s, ServiceHosts(c.service)), c.holds) << c.domain << " " << c.service;
  }
}

HttpResult Answer(long status, std::string body, bool complete = true) {
  HttpResult r;
  r.requested = true;
  r.complete = complete;
  r.status = status;
  r.body = std::move(body);
  return r;
}

TEST(ServiceClientTest, AnswersAreReadBySatusAndCode) {
  const struct {
    HttpResult result;
    ServiceOutcome outcome;
  } cases[] = {
      {Answer(200, R"({"code":0,"data":{}})"), ServiceOutcome::Answered},
      {Answer(200, R"(_Callback({"code":0,"data":{"code":-3000}});)"), ServiceOutcome::Answered},
      {Answer(200, R"(_Callback( {"code" : -3000, "message":"x"} );)"), ServiceOutcome::SignedOut},
      {Answer(200, R"(shine0_Callback({"code":-3000,"subcode":-3000,"message":"x"});)"), ServiceOutcome::SignedOut},
      {Answer(200, R"({"code":-5008,"message":"busy"})"), ServiceOutcome::Busy},
      {Answer(200, R"({"code":-10000,"subcode":-19000})"), ServiceOutcome::Busy},
      // Other errors are the answer's own business: its reader finds no data.
      {Answer(200, R"({"code":-4009,"message":"no access"})"), ServiceOutcome::Answered},
      {Answer(200, "<html>a page</html>"), ServiceOutcome::Answered},
      {Answer(302, ""), ServiceOutcome::SignedOut},
      {Answer(301, ""), ServiceOutcome::SignedOut},
      {Answer(403, "no"), ServiceOutcome::SignedOut},
      {Answer(401, ""), ServiceOutcome::SignedOut},
      {Answer(429, ""), ServiceOutcome::Busy},
      {Answer(503, ""), ServiceOutcome::Busy},
      {Answer(500, "{}"), ServiceOutcome::Failed},
      {Answer(404, "{}"), ServiceOutcome::Failed},
      {Answer(200, R"({"code":0,"da)", false), ServiceOutcome::Failed},
      // A broken-off answer that got as far as a signed-out code is not read.
      {Answer(200, R"({"code":-3000,)", false), ServiceOutcome::Failed},
      {HttpResult{}, ServiceOutcome::Failed},
  };
  int i = 0;
  for (const auto& c : cases) EXPECT_EQ(ClassifyAnswer(c.result), c.outcome) << "case " << i++ << ": " << c.result.body;
}

TEST(ServiceClientTest, TheCodeIsTheOuterObjectsOnly) {
  long code = 7;
  EXPECT_TRUE(AnswerCode(R"(  cb({"code":-3000}))", code));
  EXPECT_EQ(code, -3000);
  EXPECT_FALSE(AnswerCode(R"({"data":")" + std::string(300, 'x') + R"(","code":-3000})", code));
  EXPECT_FALSE(AnswerCode(R"({"code":"x"})", code));
  EXPECT_EQ(JsonOfAnswer(" \r\n[1,2]"), "[1,2]");
  EXPECT_EQ(JsonOfAnswer("portraitCallBack({\"a\":1})"), "{\"a\":1}");
}

TEST(ServiceClientTest, ThePaceHoldsOverEverySecond) {
  // Whatever the machine's speed, no second of the recorded sends holds more
  // than the pace allows.
  for (int pace : {1, 3}) {
    Pacer pacer;
    std::vector<Pacer::Clock::time_point> sent;
    for (int i = 0; i < pace + 1; ++i) {
      ASSERT_TRUE(pacer.Wait(pace, [] { return false; }));
      sent.push_back(pacer.Sent().back());
    }
    for (size_t i = 0; i + static_cast<size_t>(pace) < sent.size(); ++i)
      EXPECT_GE(sent[i + static_cast<size_t>(pace)] - sent[i], std::chrono::seconds(1)) << "pace " << pace;
  }
}

TEST(ServiceClientTest, AWaitForThePaceEndsWhenCancelled) {
  Pacer pacer;
  ASSERT_TRUE(pacer.Wait(1, [] { return false; }));
  EXPECT_FALSE(pacer.Wait(1, [] { return true; }));
  EXPECT_EQ(pacer.Sent().size(), 1u);
}

// The three numeric settings read their text alike: the same bad texts fail
// each of them, and each takes exactly its range.
TEST(ServiceClientTest, NumericSettingsAreWholeNumbersInRange) {
  struct Setting {
    const char* name;
    std::function<std::optional<long long>(std::string_view)> parse;
    long long most;
  };
  const auto widen = [](auto parse) {
    return [parse](std::string_view text) -> std::optional<long long> {
      const auto n = parse(text);
      return n ? std::optional<long long>(*n) : std::nullopt;
    };
  };
  const std::vector<Setting> settings = {
      {"connections", widen(ParseConnections), kMaxConnections},
      {"pace", widen(ParsePace), kMaxPace},
      {"transfer seconds", widen(ParseTransferSeconds), kMaxTransferSeconds},
  };
  for (const Setting& s : settings) {
    SCOPED_TRACE(s.name);
    const std::string tooMany = std::to_string(s.most + 1);
    for (const std::string bad :
         {"0", "-1", "", "x", "4x", " 4", "4 ", "+4", "0x4", "4.0", "\t4", "99999999999999999999", tooMany.c_str()})
      EXPECT_FALSE(s.parse(bad).has_value()) << "'" << bad << "'";
    EXPECT_EQ(s.parse("1"), 1);
    EXPECT_EQ(s.parse("04"), 4);
    EXPECT_EQ(s.parse(std::to_string(s.most)), s.most);
  }
}

}  // namespace
}  // namespace qz
