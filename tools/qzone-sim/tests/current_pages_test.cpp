// The current interface against the same accounts as the classic pages.

#include "current_test.h"
#include "media_bytes.h"
#include "sign_in.h"

namespace qzsim::testing {
namespace {

using nlohmann::json;

// Signs in as 10001 before each test. answer() fetches with that session, expects 200 and unwraps
// the JSONP under the given callback name.
class CurrentPagesTest : public SimTest {
 protected:
  void SetUp() override {
    SimTest::SetUp();
    session_ = sign_in(*sim_, "10001");
  }
  json answer(const std::string &target, const std::string &name = "_Callback") {
    const HttpResult r = get_signed_in(*sim_, session_, target);
    EXPECT_EQ(r.status, 200) << target;
    return unwrap(r.body, name);
  }
  TestSession session_;
};

TEST_F(CurrentPagesTest, EveryCurrentPathWantsTheCookiesAndTheRightToken) {
  // Each current path paired with its callback name. The album and photo endpoints wrap as
  // shine0_Callback, and the others as _Callback.
  const std::vector<std::pair<std::string, std::string>> targets = {
      {blog_list_current("10001", 0, 15), "_Callback"},
      {comment_list_current("10001", "1002", 0, 15), "_Callback"},
      {album_list_current("10001", 0, 40), "shine0_Callback"},
      {photo_list_current("10001", "a1001", 0, 30), "shine0_Callback"},
      {article_current("10001", "1001"), "_Callback"},
      {"/proxy/domain/r.qzone.qq.com/fcg-bin/cgi_get_portrait.fcg?uins=10001&get_nick=1", "_Callback"},
      {"/cgi-bin/blognew/get_abs?hostUin=10001&uin=10001&pos=0&num=15", "_Callback"},
  };
  // A session of another account, for the wrong-token case and the check that visitors may read.
  const TestSession other = sign_in(*sim_, "20001");
  for (const auto &[target, name] : targets) {
    // No cookies at all; the right cookies with a wrong or missing token; a session
    // whose token belongs to skey although p_skey is there.
    HttpOptions with_cookies;
    with_cookies.headers = {"Cookie: " + session_.cookie_header};
    const HttpResult refused[] = {
        get(target + "&g_tk=" + session_.g_tk),
        get(target + "&g_tk=" + other.g_tk, with_cookies),
        get(target, with_cookies),
        get(target + "&g_tk=" + std::to_string(request_token(session_.skey)), with_cookies),
    };
    // The article is asked for in GBK, and the signed-out answer follows that charset.
    const bool in_gbk = target.find("outCharset=gb2312") != std::string::npos;
    // Every refusal still answers 200, in the endpoint's JSONP wrapper, with code -3000 and the
    // sign-in message.
    for (const HttpResult &r : refused) {
      EXPECT_EQ(r.status, 200) << target;
      EXPECT_TRUE(r.body.starts_with(name + "({")) << target << "\n" << r.body;
      EXPECT_NE(r.body.find("\"code\":-3000"), std::string::npos) << target << "\n" << r.body;
      EXPECT_NE(r.body.find(in_gbk ? gbk("请先登录") : std::string("请先登录")), std::string::npos) << target;
    }
    // Any signed-in visitor may read the space, not only its owner.
    for (const TestSession *s : {static_cast<const TestSession *>(&session_), &other}) {
      const HttpResult ok = get_signed_in(*sim_, *s, target);
      EXPECT_EQ(ok.status, 200) << target;
      EXPECT_EQ(ok.body.find("-3000"), std::string::npos) << target << "\n" << ok.body;
    }
  }
}

// With only uin and skey in the cookie, the skey-derived token is accepted, while the session's
// own g_tk is refused with -3000.
TEST_F(CurrentPagesTest, SkeyAloneSignsInWithItsOwnToken) {
  HttpOptions options;
  options.headers = {"Cookie: uin=o0000010001; skey=" + session_.skey};
  const std::string target = blog_list_current("10001", 0, 15);
  EXPECT_EQ(unwrap(get(target + "&g_tk=" + std::to_string(request_token(session_.skey)), options).body)["code"], 0);
  EXPECT_EQ(unwrap(get(target + "&g_tk=" + session_.g_tk, options).body)["code"], -3000);
}

// Account 10001 has 6 posts. With pages of 4, start 0 gives 4, start 4 gives 2 and start 6 gives
// none, and totalNum stays 6.
TEST_F(CurrentPagesTest, BlogListPagesThroughThePostsOfTheClassicList) {
  const json first = answer(blog_list_current("10001", 0, 4));
  const json second = answer(blog_list_current("10001", 4, 4));
  const json past = answer(blog_list_current("10001", 6, 4));
  EXPECT_EQ(first["code"], 0);
  EXPECT_EQ(first["data"]["totalNum"], 6);
  ASSERT_EQ(first["data"]["list"].size(), 4u);
  ASSERT_EQ(second["data"]["list"].size(), 2u);
  EXPECT_TRUE(past["data"]["list"].empty());
  const json &post = first["data"]["list"][1];
  EXPECT_EQ(post["blogId"], 1002);
  EXPECT_EQ(post["title"], "夏日海边游记");
  EXPECT_EQ(post["pubTime"], "2010-07-01 09:30");
  EXPECT_EQ(post["commentNum"], 16);
  EXPECT_EQ(post["cate"], "旅游");
  EXPECT_EQ(first["data"]["list"][0]["title"], "春天 来了");
  EXPECT_EQ(second["data"]["list"][1]["title"], "读书笔记：三体");
  // A page larger than the largest is cut; a missing size is the default.
  EXPECT_EQ(answer(blog_list_current("40001", 0, 1000))["data"]["list"].size(), 100u);
  EXPECT_EQ(answer("/cgi-bin/blognew/get_abs?hostUin=40001&uin=10001")["data"]["list"].size(), 15u);
  const json unknown = answer(blog_list_current("99999", 0, 15));
  EXPECT_EQ(unknown["data"]["totalNum"], 0);
  EXPECT_TRUE(unknown["data"]["list"].empty());
}

// Post 1002's 16 comments come as 15 and then 1. Times are Unix seconds, and each reply carries
// its own poster and time.
TEST_F(CurrentPagesTest, CommentListCarriesAuthorsTimesAndReplies) {
  const json first = answer(comment_list_current("10001", "1002", 0, 15));
  const json second = answer(comment_list_current("10001", "1002", 15, 15));
  ASSERT_EQ(first["data"]["comments"].size(), 15u);
  ASSERT_EQ(second["data"]["comments"].size(), 1u);
  const json &c = first["data"]["comments"][0];
  EXPECT_EQ(c["poster"]["id"], 20001);
  EXPECT_EQ(c["poster"]["name"], "小红");
  EXPECT_EQ(c["postTime"], 1277953620);  // 2010-07-01 11:07 in Beijing
  EXPECT_EQ(c["content"], "风景真美[em]e100[/em]");
  EXPECT_EQ(c["replyNum"], 1);
  ASSERT_EQ(c["replies"].size(), 1u);
  EXPECT_EQ(c["replies"][0]["poster"]["id"], 10001);
  EXPECT_EQ(c["replies"][0]["poster"]["name"], "小明");
  EXPECT_EQ(c["replies"][0]["postTime"], 1278072000);  // 2010-07-02 20:00
  EXPECT_EQ(c["replies"][0]["content"], "谢谢你的评论[em]e100[/em]");
  EXPECT_EQ(first["data"]["comments"][1]["replyNum"], 0);
  EXPECT_TRUE(first["data"]["comments"][1]["replies"].empty());
  EXPECT_EQ(second["data"]["comments"][0]["content"], "第16条评论，写得好！");
  EXPECT_TRUE(answer(comment_list_current("10001", "1001", 0, 15))["data"]["comments"].empty());
  // A post id that is not a number gives code -4016, while a known post without comments gives an
  // empty list.
  EXPECT_EQ(answer(comment_list_current("10001", "nope", 0, 15))["code"], -4016);
}

// Account 10001 has 3 albums. mode=2 lists them under albumList with counts and absolute cover
// addresses.
TEST_F(CurrentPagesTest, AlbumListMatchesTheClassicAlbumsInBothViews) {
  const std::string base = sim_->base_url();
  const json plain = answer(album_list_current("10001", 0, 40), "shine0_Callback");
  EXPECT_EQ(plain["data"]["albumsInUser"], 3);
  const json &albums = plain["data"]["albumList"];
  ASSERT_EQ(albums.size(), 3u);
  EXPECT_EQ(albums[0]["id"], "a1001");
  EXPECT_EQ(albums[0]["name"], "旅行");
  EXPECT_EQ(albums[0]["total"], 5);
  EXPECT_EQ(albums[0]["pre"], base + "/media/cover/10001/a1001.jpg");
  EXPECT_EQ(albums[2]["total"], 0);
  // Without mode=2 the same albums come under the sorted view's key.
  std::string sorted = album_list_current("10001", 1, 40);
  // Removing the 7 characters of "&mode=2" switches the answer to the sorted key. Start 1 leaves
  // the second and third albums.
  sorted.replace(sorted.find("&mode=2"), 7, "");
  const json by_sort = answer(sorted, "shine0_Callback");
  EXPECT_FALSE(by_sort["data"].contains("albumList"));
  ASSERT_EQ(by_sort["data"]["albumListModeSort"].size(), 2u);
  EXPECT_EQ(by_sort["data"]["albumListModeSort"][0]["name"], "家人");
  EXPECT_EQ(answer(album_list_current("99999", 0, 40), "shine0_Callback")["code"], -4009);
}

// Pages of 2 at starts 0, 2 and 4 gather album a1001's 5 photos, 2 + 2 + 1. totalInPage always
// equals the page's list length.
TEST_F(CurrentPagesTest, PhotoListGivesDisplayCopiesAndTheOriginals) {
  const std::string base = sim_->base_url();
  json photos = json::array();
  for (int start : {0, 2, 4}) {
    const json page = answer(photo_list_current("10001", "a1001", start, 2), "shine0_Callback");
    EXPECT_EQ(page["data"]["totalInAlbum"], 5);
    EXPECT_EQ(page["data"]["totalInPage"], page["data"]["photoList"].size());
    EXPECT_EQ(page["data"]["topic"]["id"], "a1001");
    for (const json &p : page["data"]["photoList"]) photos.push_back(p);
  }
  ASSERT_EQ(photos.size(), 5u);
  const std::vector<std::string> names = {"春游", "海边", "日落", "山顶", "春游"};
  const std::vector<std::uint64_t> sizes = {20000, 25000, 18000, 30000, 21000};
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const json &p = photos[i];
    const std::string original = "/media/photo/10001/a1001/" + std::to_string(i) + ".jpg";
    EXPECT_EQ(p["name"], names[i]);
    // The original-size address by the service's rule: origin_url when origin_upload
    // is 1, else raw when raw_upload is 1, else url.
    const std::string chosen = p["origin_upload"] == 1 ? p["origin_url"].get<std::string>()
                               : p["raw_upload"] == 1  ? p["raw"].get<std::string>()
                                                       : p["url"].get<std::string>();
    EXPECT_EQ(chosen, base + original) << i;
    // Even-indexed photos have origin_upload set, so the rule reaches both the origin_url branch
    // and the fallbacks.
    EXPECT_EQ(p["origin_upload"], i % 2 == 0 ? 1 : 0) << i;
    // The chosen address serves the original bytes for that path and size.
    EXPECT_EQ(http_get(chosen).body, media_bytes(original, sizes[i])) << i;
    const HttpResult display = http_get(p["url"].get<std::string>());
    EXPECT_EQ(display.status, 200);
    EXPECT_NE(display.body, media_bytes(original, sizes[i]));
    // The display copy is a fixed-size preview whose bytes differ from the original.
    EXPECT_EQ(display.body.size(), kPhotoPreviewBytes);
  }
  EXPECT_EQ(photos[0]["uploadtime"], "2010-04-01 10:00:00");
  EXPECT_EQ(answer(photo_list_current("10001", "a1003", 0, 30), "shine0_Callback")["data"]["photoList"].size(), 0u);
  // An album the account does not have gives -4404, while an existing empty album gives an empty
  // list.
  EXPECT_EQ(answer(photo_list_current("10001", "zzz", 0, 30), "shine0_Callback")["code"], -4404);
  // 1000 photos come 100 a page at most.
  EXPECT_EQ(answer(photo_list_current("40002", "gen1", 900, 500), "shine0_Callback")["data"]["photoList"].size(), 100u);
}

// Through the proxy prefix, and signed in, the article is byte for byte the classic GBK page.
TEST_F(CurrentPagesTest, ArticleThroughTheProxyIsTheClassicPage) {
  const HttpResult current = get_signed_in(*sim_, session_, article_current("10001", "1002"));
  const HttpResult classic = get(article_target("10001", "1002"));
  EXPECT_EQ(current.status, 200);
  EXPECT_EQ(current.body, classic.body);
  EXPECT_NE(current.body.find(gbk("夏日海边游记")), std::string::npos);
}

// The default answer is _Callback JSONP in UTF-8 with raw characters. callbackFun prefixes the
// name, format=json drops the wrapper, and outCharset=gbk switches both the bytes and the header.
TEST_F(CurrentPagesTest, WrappingAndCharsetFollowTheRequest) {
  const std::string target = blog_list_current("10001", 0, 1);
  const HttpResult jsonp = get_signed_in(*sim_, session_, target);
  EXPECT_TRUE(jsonp.body.starts_with("_Callback({")) << jsonp.body;
  EXPECT_TRUE(jsonp.body.ends_with("});")) << jsonp.body;
  EXPECT_NE(jsonp.body.find("春天 来了"), std::string::npos);  // UTF-8, no \u escapes
  EXPECT_NE(jsonp.headers.find("charset=utf-8"), std::string::npos);

  const HttpResult named = get_signed_in(*sim_, session_, target + "&callbackFun=abc");
  EXPECT_TRUE(named.body.starts_with("abc_Callback({")) << named.body;

  const HttpResult plain = get_signed_in(*sim_, session_, target + "&format=json");
  EXPECT_TRUE(plain.body.starts_with("{")) << plain.body;
  EXPECT_EQ(json::parse(plain.body)["data"]["list"][0]["title"], "春天 来了");

  const HttpResult in_gbk = get_signed_in(*sim_, session_, target + "&outCharset=gbk");
  EXPECT_NE(in_gbk.body.find(gbk("春天 来了")), std::string::npos);
  EXPECT_NE(in_gbk.headers.find("charset=gbk"), std::string::npos);
}

TEST_F(CurrentPagesTest, ClassicPagesStayPublic) {
  // Without the proxy prefix the article and the portrait are the classic, public pages.
  EXPECT_NE(get(article_target("10001", "1001")).body.find(gbk("春天 来了")), std::string::npos);
  EXPECT_NE(get(portrait_target("10001")).body.find(gbk("小明")), std::string::npos);
}

}  // namespace
}  // namespace qzsim::testing
