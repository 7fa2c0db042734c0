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
    int passes;  // whole passes over the page: one for all the pictures that cannot meet a name
  } cases[] = {
      {"three pictures",
       R"(<img src="http://p/a.jpg" s><img src="http://p/b.jpg" s><a href="http://p/a.jpg">)",
       {{"http://p/a.jpg", "T1.jpg"}, {"http://p/b.jpg", "T2.jpg"}},
       1},
      {"the same address twice: the first takes every occurrence", "<i a><i a>", {{"a", "T1.jpg"}, {"a", "T2.jpg"}}, 1},
      {"the same long address twice", "<i http://x><i http://x>", {{"http://x", "N1"}, {"http://x", "N2"}}, 1},
      {"one address inside another", "xab ab", {{"ab", "N1"}, {"xab", "N2"}}, 1},
      {"occurrences that overlap", "abyab", {{"yab", "N1"}, {"aby", "N2"}}, 1},
      {"an occurrence that starts inside an earlier picture's", "xaby", {{"xab", "N1"}, {"by", "N2"}}, 1},
      {"an address that starts another, the short one first",
       R"(<img src="http://p/1" s><img src="http://p/12" s><img src="http://p/123" s>)",
       {{"http://p/1", "T1.jpg"}, {"http://p/12", "T2.jpg"}, {"http://p/123", "T3.jpg"}},
       1},
      {"an address that starts another, the long one first",
       R"(<img src="http://p/123" s><img src="http://p/12" s><img src="http://p/1" s>)",
       {{"http://p/123", "T1.jpg"}, {"http://p/12", "T2.jpg"}, {"http://p/1", "T3.jpg"}},
       1},
      {"an address that ends another",
       "<i http://p/x.jpg><i p/x.jpg>",
       {{"p/x.jpg", "T1.jpg"}, {"http://p/x.jpg", "T2.jpg"}},
       1},
      {"regular expression characters in addresses",
       R"(<i http://p/a(b)*.jpg?x=1&y=[2]><i http://p/a.jpg><i \d+|.*>)",
       {{"http://p/a(b)*.jpg?x=1&y=[2]", "T1.jpg"}, {"http://p/a.jpg", "T2.jpg"}, {"\\d+|.*", "T3.jpg"}},
       1},
      {"a relative address inside every name",
       R"(<i http://p/a.jpg><i j><i http://p/b.jpg>)",
       {{"http://p/a.jpg", "T1.jpg"}, {"j", "T2.jpg"}, {"http://p/b.jpg", "T3.jpg"}},
       1},
      {"a relative address that an earlier name holds",
       "<i 1.jpg><i x><i 1.jpg>",
       {{"x", "T1.jpg"}, {"1.jpg", "T2.jpg"}},
       2},
      {"relative addresses that meet no name",
       "<i a.png><i b.png><i a.png>",
       {{"a.png", "T1.jpg"}, {"b.png", "T2.jpg"}, {"a.png", "T3.jpg"}},
       1},
      {"addresses and names in GBK",
       "<i http://p/\xb5\xda.jpg><i \xc4\xe3><i http://p/\xb5\xda.jpg>\xb5\xc4\xe3",
       {{"http://p/\xb5\xda.jpg",
         "\xb5\xda\xd2\xbb\xc6\xaa"
         "1.jpg"},
        {"\xc4\xe3",
         "\xb5\xda\xd2\xbb\xc6\xaa"
         "2.jpg"}},
       1},
      {"a GBK address whose bytes straddle characters of the page",
       "\xb5\xda\xd2\xbb \xda\xd2 \xb5\xda",
       {{"\xda\xd2",
         "\xb5\xda"
         "1.jpg"},
        {"\xb5\xda",
         "\xb5\xda"
         "2.jpg"}},
       1},
      {"a name that holds a later address", "a b", {{"a", "Nb"}, {"b", "M"}}, 2},
      {"a name whose end starts a later address", "a cd", {{"a", "Nc"}, {"cd", "M"}}, 2},
      {"a name whose start ends a later address", "xa", {{"a", "yN"}, {"xy", "M"}}, 2},
      {"a name inside a later address", "xaz", {{"a", "N"}, {"xNz", "M"}}, 2},
      {"an occurrence across the edge of its own name", "abb", {{"ab", "Xa"}}, 1},
      {"an address in its own name", "<i 1.jpg>", {{"1.jpg", "T1.jpg"}, {"q", "T2.jpg"}}, 1},
      {"an empty address", "<i a>", {{"", "T1.jpg"}, {"a", "T2.jpg"}}, 1},
      {"an empty name", "xay", {{"a", ""}, {"xy", "M"}}, 2},
      {"an address across a character boundary", "\xb0\xa1x \xa1x", {{"\xa1x", "N"}}, 1},
      {"an address with half a character", "\xb0\xa1x", {{"\xb0", "N"}}, 1},
      {"no address on the page", "<p>text</p>", {{"http://p/z.jpg", "T1.jpg"}}, 1},
      {"self-overlapping occurrences", "aaaaa", {{"aa", "N"}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string expected = LiteralLoops(c.page, c.links);
    const PageLinksResult r = PointPageAtPictures(c.page, c.links);
    EXPECT_EQ(r.page, expected);
    EXPECT_EQ(r.passes, c.passes);
    const PageLinksResult inTurn = PointPageAtPicturesInTurn(c.page, c.links);
    EXPECT_EQ(inTurn.page, expected);
    EXPECT_EQ(r.replacements, inTurn.replacements);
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
  int together = 0, rewritten = 0;
  for (int i = 0; i < 20000; ++i) {
    const std::string page = word(0, 16);
    std::vector<PictureLink> links;
    const int pictures = std::uniform_int_distribution<int>(1, 4)(rng);
    // Names of one family, as a post's pictures have: a common start and end
    // around a number, or anything at all.
    const bool family = i % 2 == 0;
    const std::string start = word(0, 2), end = word(0, 2);
    for (int k = 0; k < pictures; ++k)
      links.push_back({word(0, 3), family ? start + std::to_string(k + 1) + end : word(0, 4)});
    const std::string expected = LiteralLoops(page, links);
    SCOPED_TRACE(testing::Message() << "page=" << testing::PrintToString(page));
    const PageLinksResult r = PointPageAtPictures(page, links);
    ASSERT_EQ(r.page, expected);
    ASSERT_EQ(r.replacements, PointPageAtPicturesInTurn(page, links).replacements);
    if (pictures > 1 && r.passes == 1) {
      ++together;
      rewritten += expected != page;
    }
  }
  // The sample must really take several pictures in one pass, and rewrite
  // pages with it.
  EXPECT_GT(together, 2000);
  EXPECT_GT(rewritten, 300);
}

// A post whose pictures all stand in the page once, with addresses as the
// service gives them, among them the kinds that used to make the rewrite go
// one picture at a time.
std::string ManyPicturesPage(int pictures, std::vector<PictureLink>& links) {
  std::string page;
  for (int j = 1; j <= pictures; ++j) {
    std::string address = "http://p.example/pic/" + std::to_string(j) + ".jpg";
    if (j % 500 == 7) address = "j";                                              // relative, inside every name
    if (j % 500 == 8) address = "http://p.example/pic/" + std::to_string(j - 1);  // starts another
    if (j % 500 == 9) address = "http://p.example/pic/1.jpg";                     // repeated
    if (j % 500 == 10) address = "http://p.example/pic/(.*)?.jpg";                // regex characters
    page += "<p><img src=\"" + address + "\" style=\"x\"></p>\r\n";
    links.push_back({address, "\xb5\xda" + std::to_string(j) + ".jpg"});
  }
  return page;
}

TEST(PointPageAtPictures, ManyPicturesTakeOnePass) {
  std::vector<PictureLink> links;
  const std::string page = ManyPicturesPage(1000, links);
  const PageLinksResult r = PointPageAtPictures(page, links);
  EXPECT_EQ(r.passes, 1);
  EXPECT_EQ(r.page, LiteralLoops(page, links));
}

TEST(PointPageAtPictures, AddressesThatMeetNamesGiveTheLoopsBytes) {
  // Relative addresses that earlier names hold: each such picture needs a
  // pass of its own, and the bytes must still be the loops'.
  std::string page;
  std::vector<PictureLink> links;
  for (int j = 1; j <= 300; ++j) {
    const std::string address = j % 3 == 0 ? std::to_string(j / 3) + ".jpg" : "http://p/" + std::to_string(j);
    page += "<img src=\"" + address + "\" style=\"x\">";
    links.push_back({address, "T" + std::to_string(j) + ".jpg"});
  }
  const PageLinksResult r = PointPageAtPictures(page, links);
  EXPECT_EQ(r.page, LiteralLoops(page, links));
  EXPECT_GT(r.passes, 1);
}

}  // namespace
}  // namespace qz::blog
