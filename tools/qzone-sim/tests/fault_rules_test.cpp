/*
 * Tests parse_fault_rule and FaultRules. Text of the form PATTERN=MODE[:ARG][*COUNT] becomes a
 * rule with a pattern, a mode, a numeric argument and an optional remaining count. Malformed text
 * throws std::invalid_argument. take() matches a request target against the rules in the order
 * they were added, and it spends one use of the rule it returns.
 */
#include "fault_rules.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

TEST(FaultRulesTest, ParsesPatternModeArgumentAndCount) {
  struct Case {
    std::string text, pattern;
    FaultMode mode;
    std::uint64_t arg;
    std::optional<std::uint64_t> count;
  };
  // The pattern is everything before the last '=', so "uin=10001&from=15" keeps its own '=' signs,
  // and an empty pattern is allowed. Modes with no argument get 0, while drip, trickle, huge,
  // deep-comment and long-comment fall back to 1000, 600, 200, 100000 and 20. Without "*N",
  // remaining is nullopt, meaning no limit.
  const Case cases[] = {
      {"photo=status:500", "photo", FaultMode::Status, 500, std::nullopt},
      {"\\.jpg$=status:404*2", "\\.jpg$", FaultMode::Status, 404, 2},
      {"uin=10001&from=15=reset-mid", "uin=10001&from=15", FaultMode::ResetMid, 0, std::nullopt},
      {"=mangle*1", "", FaultMode::Mangle, 0, 1},
      {"a=redirect-loop", "a", FaultMode::RedirectLoop, 0, std::nullopt},
      {"a=reset-before", "a", FaultMode::ResetBefore, 0, std::nullopt},
      {"a=short", "a", FaultMode::Short, 0, std::nullopt},
      {"a=drip:250", "a", FaultMode::Drip, 250, std::nullopt},
      {"a=drip", "a", FaultMode::Drip, 1000, std::nullopt},
      {"a=trickle:600", "a", FaultMode::Trickle, 600, std::nullopt},
      {"a=trickle*3", "a", FaultMode::Trickle, 600, 3},
      {"a=huge", "a", FaultMode::Huge, 200, std::nullopt},
      {"a=huge:5*3", "a", FaultMode::Huge, 5, 3},
      {"a=zero-byte", "a", FaultMode::ZeroByte, 0, std::nullopt},
      {"a=half-gbk", "a", FaultMode::HalfGbk, 0, std::nullopt},
      {"a=random:10", "a", FaultMode::Random, 10, std::nullopt},
      {"a=empty", "a", FaultMode::Empty, 0, std::nullopt},
      {"a=latency:30", "a", FaultMode::Latency, 30, std::nullopt},
      {"get_abs=signed-out", "get_abs", FaultMode::SignedOut, 0, std::nullopt},
      {"get_abs=signed-out:3", "get_abs", FaultMode::SignedOut, 3, std::nullopt},
      {"a=sign-in-redirect", "a", FaultMode::SignInRedirect, 0, std::nullopt},
      {"a=busy*4", "a", FaultMode::Busy, 0, 4},
      {"get_msgb=crowded*2", "get_msgb", FaultMode::Crowded, 0, 2},
      {"a=deep-comment", "a", FaultMode::DeepComment, 100000, std::nullopt},
      {"a=deep-comment:513*1", "a", FaultMode::DeepComment, 513, 1},
      {"a=long-comment", "a", FaultMode::LongComment, 20, std::nullopt},
      {"a=long-comment:3", "a", FaultMode::LongComment, 3, std::nullopt},
  };
  // Each field is checked separately, with the rule text streamed in, so a failure names its case.
  for (const Case &c : cases) {
    const FaultRule r = parse_fault_rule(c.text);
    EXPECT_EQ(r.pattern, c.pattern) << c.text;
    EXPECT_EQ(r.mode, c.mode) << c.text;
    EXPECT_EQ(r.arg, c.arg) << c.text;
    EXPECT_EQ(r.remaining, c.count) << c.text;
  }
}

TEST(FaultRulesTest, RefusesMalformedRules) {
  // The refused kinds are: no '=', an empty or unknown mode, and status or latency without their
  // argument. Also refused are an argument on modes that take none, status outside its range, and
  // a "*" with no count or a count of 0. The rest are negative, zero or non-numeric values, a
  // pattern that is no valid regex, and the out-of-range deep-comment and long-comment values
  // shown.
  for (const char *text : {"no-equals",
                           "a=",
                           "a=unknown",
                           "a=status",
                           "a=status:abc",
                           "a=status:600",
                           "a=latency",
                           "a=empty:1",
                           "a=reset-mid:2",
                           "a=busy:1",
                           "a=sign-in-redirect:2",
                           "a=status:500*",
                           "a=status:500*0",
                           "a=drip:-1",
                           "a=trickle:0",
                           "a=trickle:x",
                           "([=empty",
                           "a=deep-comment:0",
                           "a=deep-comment:50000001",
                           "a=long-comment:0",
                           "a=long-comment:257"}) {
    EXPECT_THROW(parse_fault_rule(text), std::invalid_argument) << text;
  }
}

TEST(FaultRulesTest, FirstMatchingRuleWithUsesLeftIsTaken) {
  FaultRules rules;
  rules.add(parse_fault_rule("photo=status:404*1"));
  rules.add(parse_fault_rule("\\.jpg=status:500*2"));
  // A target that matches no rule yields nothing and spends no use.
  EXPECT_FALSE(rules.take("/page.html"));
  // The earlier rule wins even though both patterns match. Its single use is spent here, so the
  // next two matches fall to the ".jpg" rule.
  EXPECT_EQ(rules.take("/media/photo/1.jpg")->arg, 404u);
  EXPECT_EQ(rules.take("/media/photo/1.jpg")->arg, 500u);
  EXPECT_EQ(rules.take("/media/blog/1.jpg")->arg, 500u);
  // Both counts are used up, so the rules stay in the list but no longer answer.
  EXPECT_FALSE(rules.take("/media/photo/1.jpg"));
  // A rule added later goes behind the spent ones and, having no count, answers every match until
  // clear() empties the list.
  rules.add(parse_fault_rule("jpg=empty"));
  EXPECT_EQ(rules.take("/media/photo/1.jpg")->mode, FaultMode::Empty);
  rules.clear();
  EXPECT_FALSE(rules.take("/media/photo/1.jpg"));
}

TEST(FaultRulesTest, SignedOutLetsItsFirstRequestsPassToTheRulesBehind) {
  FaultRules rules;
  // The ":2" lets the first two matching requests through to the rules behind it. Only after that
  // does signed-out answer, with no count limiting it.
  rules.add(parse_fault_rule("get_abs=signed-out:2"));
  rules.add(parse_fault_rule("get_abs=busy*1"));
  // The first request that passes through meets busy*1, which spends its one use. The second
  // passes through too and finds nothing behind it.
  EXPECT_EQ(rules.take("/get_abs?pos=0")->mode, FaultMode::Busy);
  EXPECT_FALSE(rules.take("/get_abs?pos=0"));
  EXPECT_FALSE(rules.take("/other"));  // not counted: it does not match
  // This is the third matching request, so signed-out now applies to every later match, whatever
  // its query.
  EXPECT_EQ(rules.take("/get_abs?pos=0")->mode, FaultMode::SignedOut);
  EXPECT_EQ(rules.take("/get_abs?pos=15")->mode, FaultMode::SignedOut);
}

}  // namespace
}  // namespace qzsim
