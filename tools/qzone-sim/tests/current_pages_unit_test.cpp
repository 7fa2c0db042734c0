/*
 * Unit tests for the current-interface helpers, called directly without a server.
 * current_endpoint() maps a request path to an endpoint, and beijing_seconds() turns Beijing
 * wall-clock text into Unix seconds, giving 0 for any text it rejects. The list-answer builders
 * page through an Account's posts, albums and photos under a PageContext.
 */
#include "current_pages.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

// Any host after /proxy/domain/ is accepted. Without the prefix only some paths match. An empty
// host, a bare host and an extra trailing segment all give None.
TEST(CurrentPagesUnitTest, PathsNameTheirEndpointWithOrWithoutTheProxy) {
  const struct {
    const char *path;
    CurrentEndpoint endpoint;
  } cases[] = {
      {"/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_abs", CurrentEndpoint::BlogList},
      {"/proxy/domain/b11.qzone.qq.com/cgi-bin/blognew/get_abs", CurrentEndpoint::BlogList},
      {"/cgi-bin/blognew/get_abs", CurrentEndpoint::BlogList},
      {"/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_comment_list", CurrentEndpoint::CommentList},
      {"/proxy/domain/photo.qzone.qq.com/fcgi-bin/fcg_list_album_v3", CurrentEndpoint::AlbumList},
      {"/fcgi-bin/cgi_list_photo", CurrentEndpoint::PhotoList},
      {"/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/blog_output_data", CurrentEndpoint::Article},
      {"/proxy/domain/r.qzone.qq.com/fcg-bin/cgi_get_portrait.fcg", CurrentEndpoint::Portrait},
      // The classic pages stay classic without the proxy prefix.
      {"/cgi-bin/blognew/blog_output_data", CurrentEndpoint::None},
      {"/fcg-bin/cgi_get_portrait.fcg", CurrentEndpoint::None},
      {"/fcgi-bin/fcg_list_album", CurrentEndpoint::None},
      {"/proxy/domain//cgi-bin/blognew/get_abs", CurrentEndpoint::None},
      {"/proxy/domain/b.qzone.qq.com", CurrentEndpoint::None},
      {"/proxy/domain/b.qzone.qq.com/cgi-bin/blognew/get_abs/x", CurrentEndpoint::None},
  };
  for (const auto &c : cases) EXPECT_EQ(current_endpoint(c.path), c.endpoint) << c.path;
}

// Beijing is UTC+8, so "1970-01-01 08:00" is second 0, and 11:07 on 2010-07-01 is 03:07 UTC,
// 1277953620. Seconds are optional, and 2012's leap day is accepted. A day that does not exist,
// hour 24, a missing time, slashes, a trailing space and empty text all give 0.
TEST(CurrentPagesUnitTest, BeijingTimeBecomesSecondsSince1970) {
  const struct {
    const char *text;
    long long seconds;
  } cases[] = {
      {"2010-07-01 11:07", 1277953620},
      {"2010-07-01 11:07:30", 1277953650},
      {"1970-01-01 08:00", 0},
      {"2012-02-29 23:59", 1330531140},
      {"2011-02-29 10:00", 0},  // no such day
      {"2010-07-01 24:00", 0},
      {"2010-07-01", 0},
      {"2010/07/01 11:07", 0},
      {"2010-07-01 11:07 ", 0},
      {"", 0},
  };
  for (const auto &c : cases) EXPECT_EQ(beijing_seconds(c.text), c.seconds) << c.text;
}

// Five posts: start 3 leaves 2, and starts 5 and 99 leave none. totalNum counts all posts whatever
// the page size.
TEST(CurrentPagesUnitTest, PagesStopAtTheEndOfTheirList) {
  Account a;
  a.qq = "1";
  const PageContext ctx{"h", false, PageContext::Listing::Normal, 0};
  for (int i = 0; i < 5; ++i)
    a.posts.push_back(Post{std::to_string(i), "t", "c", "2010-01-01 00:00", "", {}, {}, {}, {}, {}});
  EXPECT_EQ(blog_list_answer(&a, 3, 15, ctx)["data"]["list"].size(), 2u);
  EXPECT_EQ(blog_list_answer(&a, 5, 15, ctx)["data"]["list"].size(), 0u);
  EXPECT_EQ(blog_list_answer(&a, 99, 15, ctx)["data"]["list"].size(), 0u);
  EXPECT_EQ(blog_list_answer(&a, 0, 5, ctx)["data"]["totalNum"], 5);
  Album album{"x", "n", "", std::nullopt, {Photo{"p", "t", 1, "", ""}, Photo{"q", "t", 1, "", ""}}};
  a.albums.push_back(album);
  // An album of two photos gives 1 photo from start 1 and 0 from start 7. One album listed from
  // start 1 leaves the sorted view empty.
  EXPECT_EQ(photo_list_answer(&a, "x", 1, 30, ctx)["data"]["totalInPage"], 1);
  EXPECT_EQ(photo_list_answer(&a, "x", 7, 30, ctx)["data"]["totalInPage"], 0);
  EXPECT_EQ(album_list_answer(&a, 1, 40, false, ctx)["data"]["albumListModeSort"].size(), 0u);
}

// A photo's shooting time is served as it was given; a photo without one
// gets the 0 the service writes then.
TEST(CurrentPagesUnitTest, PhotosCarryTheirShootingTimeOrZero) {
  Account a;
  a.qq = "1";
  const PageContext ctx{"h", false, PageContext::Listing::Normal, 0};
  a.albums.push_back(
      Album{"x", "n", "", std::nullopt, {Photo{"p", "t", 1, "", "2009-08-07 06:05:04"}, Photo{"q", "t", 1, "", ""}}});
  const auto list = photo_list_answer(&a, "x", 0, 30, ctx)["data"]["photoList"];
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["rawshoottime"], "2009-08-07 06:05:04");
  // The missing shooting time comes out as the number 0, not as an empty string.
  EXPECT_EQ(list[1]["rawshoottime"], 0);
}

}  // namespace
}  // namespace qzsim
