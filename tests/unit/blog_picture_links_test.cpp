#include "blog/picture_links.h"

#include <gtest/gtest.h>

#include <random>

#include "web/text_ops.h"

namespace qz::blog {
namespace {

// The loop as the page rewrite is defined: find the address from the start,
// replace that occurrence, start again. Gives up after `maxRounds` rounds.
struct LoopOutcome {
  std::string page;
  int rounds = 0;
  bool ended = false;
};
LoopOutcome LiteralLoop(std::string page, const std::string& address, const std::string& name, int maxRounds) {
  LoopOutcome out;
  for (int p = text::find(page, address); p != -1; p = text::find(page, address)) {
    if (out.rounds == maxRounds) return out;
    page = text::replaceAt(page, p, text::length(address), name);
    ++out.rounds;
  }
  out.page = page;
  out.ended = true;
  return out;
}

TEST(PointPageAtPicture, RewritesAsTheLoopDoes) {
  struct Case {
    const char* what;
    std::string page, address, name, expected;
    int replacements;
    bool endless;
  } cases[] = {
      {"one picture", R"(<p><img src="http://p/a.jpg" style="x"></p>)", "http://p/a.jpg", "T1.jpg",
       R"(<p><img src="T1.jpg" style="x"></p>)", 1, false},
      {"the same picture twice", R"(<img src="http://p/a.jpg" s><img src="http://p/a.jpg" s>)", "http://p/a.jpg",
       "T1.jpg", R"(<img src="T1.jpg" s><img src="T1.jpg" s>)", 2, false},
      {"the address also stands as a link", R"(<a href="http://p/a.jpg">http://p/a.jpg</a>)", "http://p/a.jpg",
       "T2.jpg", R"(<a href="T2.jpg">T2.jpg</a>)", 2, false},
      {"address not on the page", "<p>text</p>", "http://p/b.jpg", "T3.jpg", "<p>text</p>", 0, false},
      {"an occurrence formed across the edge of a replacement", "abb", "ab", "Xa", "XXa", 2, false},
      {"a replacement that moves left", "aab", "ab", "ba", "baa", 2, false},
      {"empty address", "<p>text</p>", "", "T1.jpg", "<p>text</p>", 0, true},
      {"empty address, empty page", "", "", "T1.jpg", "", 0, false},
      {"address inside its own name", R"(<img src="1.jpg" s>)", "1.jpg", "T1.jpg", R"(<img src="1.jpg" s>)", 0, true},
      {"address inside its own name, not on the page", "<p>x</p>", "1.jpg", "T1.jpg", "<p>x</p>", 0, false},
      // "\xb0\xa1" is one character: the address "\xa1x" only spans its
      // second byte and the next one, so it is not an occurrence.
      {"bytes across a character boundary", "\xb0\xa1x \xa1x", "\xa1x", "N", "\xb0\xa1x N", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const PictureLinkResult r = PointPageAtPicture(c.page, c.address, c.name);
    EXPECT_EQ(r.page, c.expected);
    EXPECT_EQ(r.replacements, c.replacements);
    EXPECT_EQ(r.endless, c.endless);
  }
}

TEST(PointPageAtPicture, RunawayGrowthIsLeftAlone) {
  // Each round turns "ab" into "bba" and moves the "a" right: "aaa...ab"
  // doubles its "b"s for every "a", far more rounds than the page has bytes.
  const std::string page = std::string(40, 'a') + "b";
  const PictureLinkResult r = PointPageAtPicture(page, "ab", "bba");
  EXPECT_TRUE(r.endless);
  EXPECT_EQ(r.page, page);
  EXPECT_EQ(r.replacements, 0);
}

TEST(PointPageAtPicture, MatchesTheLiteralLoopOnRandomTexts) {
  // Small alphabets with GBK lead bytes make crossings and boundary effects
  // frequent; every outcome of the literal loop must be reproduced.
  const std::string alphabet[] = {"a", "b", "X", "\xb0\xa1", "\xa1", "\xb0"};
  std::mt19937 rng(20240611);
  auto word = [&](int maxLen) {
    std::string s;
    const int n = std::uniform_int_distribution<int>(0, maxLen)(rng);
    for (int i = 0; i < n; ++i) s += alphabet[std::uniform_int_distribution<int>(0, 5)(rng)];
    return s;
  };
  int rewritten = 0, crossings = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string page = word(14), address = word(3), name = word(4);
    const int maxRounds = static_cast<int>(page.size()) + 1;
    const LoopOutcome loop = LiteralLoop(page, address, name, maxRounds);
    const PictureLinkResult r = PointPageAtPicture(page, address, name);
    SCOPED_TRACE(testing::Message() << "page=" << testing::PrintToString(page) << " address="
                                    << testing::PrintToString(address) << " name=" << testing::PrintToString(name));
    if (loop.ended) {
      ASSERT_FALSE(r.endless);
      ASSERT_EQ(r.page, loop.page);
      ASSERT_EQ(r.replacements, loop.rounds);
      rewritten += loop.rounds > 0;
      crossings += loop.page != text::replaceAll(page, address, name);
    } else {
      ASSERT_TRUE(r.endless);
      ASSERT_EQ(r.page, page);
    }
  }
  // The sample must really exercise rewrites and crossings.
  EXPECT_GT(rewritten, 1000);
  EXPECT_GT(crossings, 10);
}

}  // namespace
}  // namespace qz::blog
