// The post page pointed at all its pictures in one pass must come out with
// the bytes of the old rewrite: the find-and-replace loop run for each picture
// in turn on what the one before left.

#include "blog/page_links.h"

#include <gtest/gtest.h>

#include <random>

#include "web/text_ops.h"

namespace qz::blog {
namespace {

// The old rewrite, literally: for each picture, find its address from the
// start, replace that occurrence, start again; a loop that would not end
// within `maxRounds` leaves the page as it was.
std::string LiteralLoops(std::string page, const std::vector<PictureLink>& links) {
  for (const PictureLink& link : links) {
    if (link.address.empty() || text::find(link.localName, link.address) != -1) continue;
    std::string rewritten = page;
    const int maxRounds = static_cast<int>(page.size()) + 1;
    int rounds = 0;
    for (int p = text::find(rewritten, link.address); p != -1 && rounds <= maxRounds;
         p = text::find(rewritten, link.address), ++rounds)
      rewritten = text::replaceAt(rewritten, p, text::length(link.address), link.localName);
    if (rounds <= maxRounds) page = rewritten;
  }
  return page;
}

TEST(PointPageAtPictures, GivesTheBytesOfTheLoopOnTrickyPages) {
  struct Case {
    const char* what;
    std::string page;
    std::vector<PictureLink> links;
    bool onePass;  // whether the pictures cannot meet
  } cases[] = {
      {"three pictures",
       R"(<img src="http://p/a.jpg" s><img src="http://p/b.jpg" s><a href="http://p/a.jpg">)",
       {{"http://p/a.jpg", "T1.jpg"}, {"http://p/b.jpg", "T2.jpg"}},
       true},
      {"the same address twice: the first takes every occurrence",
       "<i a><i a>",
       {{"a", "T1.jpg"}, {"a", "T2.jpg"}},
       true},
      {"the same long address twice", "<i http://x><i http://x>", {{"http://x", "N1"}, {"http://x", "N2"}}, true},
      {"one address inside another", "xab ab", {{"ab", "N1"}, {"xab", "N2"}}, false},
      {"occurrences that overlap", "abyab", {{"yab", "N1"}, {"aby", "N2"}}, false},
      {"a name that holds a later address", "a b", {{"a", "Nb"}, {"b", "M"}}, false},
      {"a name whose end starts a later address", "a cd", {{"a", "Nc"}, {"cd", "M"}}, false},
      {"a name whose start ends a later address", "xa", {{"a", "yN"}, {"xy", "M"}}, false},
      {"a name inside a later address", "xaz", {{"a", "N"}, {"xNz", "M"}}, false},
      {"an occurrence across the edge of its own name", "abb", {{"ab", "Xa"}}, false},
      {"an address in its own name", "<i 1.jpg>", {{"1.jpg", "T1.jpg"}, {"q", "T2.jpg"}}, false},
      {"an empty address", "<i a>", {{"", "T1.jpg"}, {"a", "T2.jpg"}}, true},
      {"an empty name", "xay", {{"a", ""}, {"xy", "M"}}, false},
      {"an address across a character boundary", "\xb0\xa1x \xa1x", {{"\xa1x", "N"}}, true},
      {"an address with half a character", "\xb0\xa1x", {{"\xb0", "N"}}, false},
      {"no address on the page", "<p>text</p>", {{"http://p/z.jpg", "T1.jpg"}}, true},
      {"self-overlapping occurrences", "aaaaa", {{"aa", "N"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = LiteralLoops(c.page, c.links);
    EXPECT_EQ(PointPageAtPictures(c.page, c.links).page, expected);
    EXPECT_EQ(PointPageAtPicturesInTurn(c.page, c.links).page, expected);
    const auto fast = PointPageAtPicturesInOnePass(c.page, c.links);
    EXPECT_EQ(fast.has_value(), c.onePass);
    if (fast) {
      EXPECT_EQ(fast->page, expected);
    }
  }
}

TEST(PointPageAtPictures, MatchesTheLoopsOnRandomPages) {
  // Small alphabets with GBK lead bytes make meetings, crossings and boundary
  // effects frequent; every outcome of the loops must be reproduced.
  const std::string alphabet[] = {"a", "b", "X", "\xb0\xa1", "\xa1", "\xb0"};
  std::mt19937 rng(20261212);
  auto word = [&](int minLen, int maxLen) {
    std::string s;
    const int n = std::uniform_int_distribution<int>(minLen, maxLen)(rng);
    for (int i = 0; i < n; ++i) s += alphabet[std::uniform_int_distribution<int>(0, 5)(rng)];
    return s;
  };
  int onePass = 0, rewritten = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string page = word(0, 16);
    std::vector<PictureLink> links;
    const int pictures = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int k = 0; k < pictures; ++k) links.push_back({word(0, 3), word(0, 4)});
    const std::string expected = LiteralLoops(page, links);
    SCOPED_TRACE(testing::Message() << "page=" << testing::PrintToString(page));
    ASSERT_EQ(PointPageAtPictures(page, links).page, expected);
    if (const auto fast = PointPageAtPicturesInOnePass(page, links)) {
      ASSERT_EQ(fast->page, expected);
      ++onePass;
      rewritten += expected != page;
    }
  }
  // The sample must really take the one pass, and rewrite pages with it.
  EXPECT_GT(onePass, 2000);
  EXPECT_GT(rewritten, 300);
}

TEST(PointPageAtPictures, AThousandPicturesTakeOnePass) {
  // A post whose pictures all stand in the page once, with addresses as the
  // service gives them: the case that made the rewrite quadratic.
  std::string page;
  std::vector<PictureLink> links;
  for (int j = 1; j <= 1000; ++j) {
    const std::string address = "http://p.example/pic/" + std::to_string(j) + ".jpg";
    page += "<p><img src=\"" + address + "\" style=\"x\"></p>\r\n";
    links.push_back({address, "T" + std::to_string(j) + ".jpg"});
  }
  const auto fast = PointPageAtPicturesInOnePass(page, links);
  ASSERT_TRUE(fast.has_value());
  EXPECT_EQ(fast->replacements, 1000);
  EXPECT_EQ(fast->page, LiteralLoops(page, links));
}

}  // namespace
}  // namespace qz::blog
