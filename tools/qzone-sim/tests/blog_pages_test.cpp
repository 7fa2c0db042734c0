/*
 * Tests the classic blog pages by reading them the way the downloader does: by cutting text
 * between fixed markers and matching patterns, not by parsing HTML. Helpers split a title-list
 * page into per-post records, then cut each record into title, category, date and id. Other
 * helpers read the comment count and collect the src addresses of picture and player matches. Each
 * test fetches a page with get() from the SimTest fixture and compares these cuts with the posts,
 * comments and media of the simulator's accounts. Pages come back as GBK, so literal markers and
 * expected text go through gbk() first.
 */
#include "sim_test.h"

#include <algorithm>

namespace qzsim::testing {
namespace {

// A title record runs from "false;" to the HTML comment that follows it, and the lazy group keeps
// one match from swallowing the next record.
const std::string kTitleRecord = "false;(.*?)<!-- 右边功能选项 -->";
// A picture match runs from "><img " to the next " style=", and a player match from
// "enablecontextmenu" to the end of its paragraph. addresses() then takes the src value out of
// each match.
const std::string kPicture = "><img (.*?) style=";
const std::string kPlayer = "enablecontextmenu(.*?)</p>";

// The pattern is converted to GBK before matching because the page body is GBK, so a UTF-8 marker
// would never match.
std::vector<std::string> title_records(const std::string &page) { return records(page, gbk(kTitleRecord)); }

// The defaulted operator== lets EXPECT_EQ compare all four fields at once, and the operator<<
// below lets gtest print both sides when they differ.
struct TitleFields {
  std::string title, category, date, id;
  bool operator==(const TitleFields &) const = default;
};

std::ostream &operator<<(std::ostream &os, const TitleFields &f) {
  return os << "{" << f.title << " | " << f.category << " | " << f.date << " | " << f.id << "}";
}

// Each field lies between two markers of the record. The escaped quotes mean the record holds
// backslash-quote pairs. The date stops at the next backslash, so "2010-03-01 10:00" ends where
// the following \" begins. The id is the argument of selectBlog( up to ");return".
TitleFields cut_title_fields(const std::string &record) {
  return {between(record, "<span title=\\\"", gbk(" -- 发表于")), between(record, "title=\\\"", "\\\">"),
          between(record, gbk("-- 发表于"), "\\"), between(record, "selectBlog(", ");return")};
}

// The comment count as the downloader reads it: the text between "replynum" and the
// first "category" of the page, less 2 bytes in front and 3 behind.
std::string reply_count(const std::string &page) {
  const auto a = page.find("replynum"), b = page.find("category");
  // 8 is the length of "replynum". A "category" that starts before the end of "replynum" leaves no
  // gap, so the count is reported as missing.
  if (a == std::string::npos || b == std::string::npos || b < a + 8) return "<missing>";
  const std::string cut = page.substr(a + 8, b - a - 8);
  // A gap shorter than 5 bytes cannot lose 2 in front and 3 behind. For a 7-byte gap, substr(2, 2)
  // returns bytes 2 and 3.
  return cut.size() < 5 ? "<short>" : cut.substr(2, cut.size() - 5);
}

// Keeps one address per match in page order, with duplicates, so a picture shown twice appears
// twice.
std::vector<std::string> addresses(const std::string &page, const std::string &pattern) {
  std::vector<std::string> out;
  for (const std::string &m : records(page, pattern)) out.push_back(between(m, "src=\"", "\" "));
  return out;
}

using BlogPagesTest = SimTest;

// Each case pages one account's title list: qq, start, page size, expected record count and the id
// of the first record. 20016 holds 16 posts: start 0 gives 15, start 15 gives the 16th alone, and
// start 30 gives none. 40001 from 195 gives 5 records where 15 were asked, so that account ends at
// post 200.
TEST_F(BlogPagesTest, TitleListPagesFifteenPostsAtATime) {
  struct Case {
    std::string qq;
    int from, num;
    std::size_t records;
    std::string first_id;
  };
  const Case cases[] = {
      {"20016", 0, 15, 15, "2001601"},  {"20016", 15, 15, 1, "2001616"}, {"20016", 30, 15, 0, ""},
      {"20015", 0, 15, 15, "2001501"},  {"20015", 15, 15, 0, ""},        {"20014", 0, 15, 14, "2001401"},
      {"20016", 3, 5, 5, "2001604"},    {"20000", 0, 15, 0, ""},         {"99999", 0, 15, 0, ""},
      {"40001", 195, 15, 5, "1000196"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.qq + " from " + std::to_string(c.from));
    // ASSERT_EQ returns from the whole test, so a transport failure here skips the remaining cases
    // as well.
    const HttpResult r = get(title_list_target(c.qq, c.from, c.num));
    ASSERT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.status, 200);
    const auto found = title_records(r.body);
    // Asserted before front() so that a wrong count never reads an empty vector.
    ASSERT_EQ(found.size(), c.records);
    if (!found.empty()) {
      EXPECT_EQ(cut_title_fields(found.front()).id, c.first_id);
    }
  }
}

// Account 10001's six posts, in list order, must cut into exactly these fields. The dates are
// always 16 characters, "YYYY-MM-DD HH:MM".
TEST_F(BlogPagesTest, TitleRecordsCarryTheFieldsBetweenTheirMarkers) {
  const HttpResult r = get(title_list_target("10001", 0));
  const auto found = title_records(r.body);
  const std::vector<TitleFields> expected = {
      {gbk("春天 来了"), gbk("生活"), "2010-03-01 10:00", "1001"},
      {gbk("夏日海边游记"), gbk("旅游"), "2010-07-01 09:30", "1002"},
      {gbk("我的第一个视频"), gbk("生活"), "2010-08-15 21:00", "1003"},
      {gbk("两段 旅行 视频"), gbk("旅游"), "2010-09-20 18:45", "1004"},
      {gbk("编程笔记"), gbk("技术"), "2011-01-10 23:10", "1005"},
      {gbk("读书笔记：三体"), gbk("技术"), "2011-02-02 14:00", "1006"},
  };
  ASSERT_EQ(found.size(), expected.size());
  for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(cut_title_fields(found[i]), expected[i]) << i;
  // The first title in GBK, byte for byte.
  EXPECT_EQ(cut_title_fields(found[0]).title, "\xB4\xBA\xCC\xEC \xC0\xB4\xC1\xCB");
  // The header must announce the GBK family charset that matches the bytes in the body.
  EXPECT_EQ(r.headers.find("charset=gb2312") != std::string::npos, true) << r.headers;
}

// Names that file systems treat specially are served unchanged: path separators, drive letters,
// device names, wildcard and reserved characters, blank names, and trailing dots or spaces. The
// empty entry stands for a 150-character name.
TEST_F(BlogPagesTest, HostileNamesReachTheClientUnchanged) {
  const std::vector<std::string> names = {"..\\..\\x", "C:\\x",       "/etc/x",   "CON",        "con.txt",
                                          "NUL",       "a:b",         "a?b*c",    "a<b>c|d\"e", std::string(),
                                          "   ",       "尾部的点...", "尾部空格 "};
  std::string long_name;
  // 150 CJK characters take 2 bytes each in GBK, which gives the 300 bytes checked at the end.
  for (int i = 0; i < 150; ++i) long_name += "长";
  const auto found = title_records(get(title_list_target("30001", 0)).body);
  ASSERT_EQ(found.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The empty slot, record 9, is expected to carry long_name instead of an empty title.
    const std::string expected = gbk(names[i].empty() ? long_name : names[i]);
    const TitleFields f = cut_title_fields(found[i]);
    EXPECT_EQ(f.title, expected) << i;
    EXPECT_EQ(f.category, expected) << i;
    // The date still cuts to 16 bytes, so none of these names disturbs the markers around it.
    EXPECT_EQ(f.date.size(), 16u) << i;
  }
  EXPECT_EQ(gbk(long_name).size(), 300u);
}

// Each case gives a post of account 10001, its comment count as reply_count reads it, and the
// server-relative paths of its pictures and players in page order.
TEST_F(BlogPagesTest, ArticleCarriesCountBodyPicturesAndPlayers) {
  struct Case {
    std::string blog_id;
    std::string count;
    std::vector<std::string> pictures;  // paths, in page order
    std::vector<std::string> players;
  };
  const Case cases[] = {
      // The same picture shown twice gives two matches with one address.
      {"1001",
       "0",
       {"/media/blog/10001/1001/0.jpg", "/media/blog/10001/1001/0.jpg", "/media/blog/10001/1001/1.jpg"},
       {}},
      // No placeholder: every picture is appended in a paragraph of its own.
      {"1002",
       "16",
       {"/media/blog/10001/1002/0.jpg", "/media/blog/10001/1002/1.jpg", "/media/blog/10001/1002/2.jpg"},
       {}},
      {"1003", "0", {}, {"/player/10001/1003/0.html"}},
      {"1004", "0", {}, {"/player/10001/1004/0.html", "/player/10001/1004/1.html"}},
      {"1005", "0", {}, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.blog_id);
    const HttpResult r = get(article_target("10001", c.blog_id));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(reply_count(r.body), c.count);
    // The article text lies between the start and end content markers, and an empty cut means a
    // marker is missing.
    const std::string body = between(r.body, gbk("<!-- 日志内容 开始 -->"), gbk("<!-- 日志内容 结束 -->"));
    EXPECT_FALSE(body.empty());
    std::vector<std::string> pictures, players;
    // Pages carry absolute addresses, so the expected paths are prefixed with the simulator's base
    // URL.
    for (const auto &p : c.pictures) pictures.push_back(sim_->base_url() + p);
    for (const auto &p : c.players) players.push_back(sim_->base_url() + p);
    EXPECT_EQ(addresses(r.body, kPicture), pictures);
    EXPECT_EQ(addresses(r.body, kPlayer), players);
    // What the downloader finds in the whole page is all inside the body.
    EXPECT_EQ(addresses(body, kPicture), pictures);
  }
}

// An unknown post, an unknown account and an empty post id still answer 200. They carry neither
// the content marker nor "replynum", so reply_count would give "<missing>".
TEST_F(BlogPagesTest, UnknownArticleHasNoMarkers) {
  for (const auto &[qq, blog] : {std::pair{"10001", "9999"}, {"99999", "1001"}, {"10001", ""}}) {
    const HttpResult r = get(article_target(qq, blog));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.find(gbk("日志内容")), std::string::npos);
    EXPECT_EQ(r.body.find("replynum"), std::string::npos);
  }
}

// Post 1002 has 16 comments, so start 0 gives 15, start 15 gives 1, and start 30 gives an empty
// list. Each page's list begins with ":[ right after "replylist".
TEST_F(BlogPagesTest, CommentPagesHoldFifteenFlatObjectsClosedByTheFirstDoubleBrace) {
  const HttpResult first = get(comment_target("10001", "1002", 0));
  const HttpResult second = get(comment_target("10001", "1002", 15));
  const HttpResult beyond = get(comment_target("10001", "1002", 30));
  for (const HttpResult *r : {&first, &second, &beyond}) {
    ASSERT_EQ(r->status, 200);
    const std::string after = between(r->body, "replylist", "}}");
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after.substr(0, 3), "\":[");
    // The first "}}" after the list is the one that closes the page.
    EXPECT_EQ(r->body.substr(r->body.find("replylist") + 9 + after.size()), "}}");
  }
  // substr(3) drops the leading ":[ so that only the comment objects are counted.
  const std::string one = between(first.body, "replylist", "}}").substr(3);
  const std::string two = between(second.body, "replylist", "}}").substr(3);
  // Each flat comment object opens exactly one brace, so the '{' count equals the number of
  // comments.
  EXPECT_EQ(std::count(one.begin(), one.end(), '{'), 15);
  EXPECT_EQ(std::count(two.begin(), two.end(), '{'), 1);
  EXPECT_EQ(between(beyond.body, "replylist", "}}"), "\":[]");
  EXPECT_TRUE(one.starts_with("{\"replyid\":1,\"uin\":20001,\"nick\":\"" + gbk("小红") + "\",\"time\":\""));
  EXPECT_NE(one.find(gbk("风景真美[em]e100[/em]")), std::string::npos);
  EXPECT_NE(one.find("\"replynick\":\"" + gbk("小明") + "\",\"replyuin\":10001}"), std::string::npos);
  EXPECT_NE(two.find("\"replyid\":16,"), std::string::npos);
  EXPECT_NE(two.find("\"replytime\":"), std::string::npos);
  EXPECT_EQ(std::count(one.begin(), one.end(), '}'), 15);  // flat: no nested braces
}

// An unknown post and an unknown account give a page without any comment list.
TEST_F(BlogPagesTest, UnknownCommentsHaveNoList) {
  EXPECT_EQ(get(comment_target("10001", "9999", 0)).body.find("replylist"), std::string::npos);
  EXPECT_EQ(get(comment_target("99999", "1002", 0)).body.find("replylist"), std::string::npos);
}

// Absolute addresses take their host and port from the request's Host header, not from the
// simulator's own address.
TEST_F(BlogPagesTest, AbsoluteAddressesFollowTheHostAsked) {
  HttpOptions options;
  options.headers = {"Host: photos.example:8080"};
  const HttpResult r = get(article_target("10001", "1001"), options);
  EXPECT_EQ(addresses(r.body, kPicture).front(), "http://photos.example:8080/media/blog/10001/1001/0.jpg");
}

}  // namespace
}  // namespace qzsim::testing
