// The readers of the short posts (说说) and the message board: one answer into
// plain records, and the walks through the whole lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "mood/board_page.h"
#include "mood/mood_page.h"
#include "mood/mood_requests.h"
#include "mood/mood_walks.h"
#include "platform/gbk.h"

namespace qz::mood {
namespace {

// The readers hand back text fields as GBK bytes, so U turns them into UTF-8 before they are
// compared with the UTF-8 literals here. ASCII-only fields such as the device are compared without
// it.
std::string U(const std::string& gbkText) { return gbk::toUtf8(gbkText); }

// A list answer in the recorded shape: a truncated post with a place and a
// device, a post with 12 pictures of which 9 are listed, a forward, and
// comments with replies.
constexpr const char* kListJson = R"({"code":0,"subcode":0,"message":"","default":0,"total":4,"num":3,"msglist":[
 {"tid":"m5","uin":10001,"name":"小明","content":"今天去爬山","has_more_con":1,"created_time":1336179600,
  "cmtnum":3,"pictotal":0,"pic":[],"lbs":{"idname":"黄山","name":"黄山"},"source_name":"iPhone",
  "commentlist":[{"tid":1,"uin":20001,"name":"Bob","content":"好美[em]e100[/em]","create_time":1336183200,
    "list_3":[{"tid":1,"uin":10001,"name":"小明","content":"谢谢","create_time":1336186800},
              {"tid":2,"uin":20001,"name":"Bob","content":"下次一起","create_time":1336190400}]},
   {"tid":2,"uin":20002,"name":"Amy","content":"羡慕","create_time":1336262400,"list_3":null}]},
 {"tid":"m4","content":"十二张照片","created_time":1333497600,"cmtnum":0,"pictotal":12,"pic":[
  {"url1":"http://s/0.jpg","url2":"http://b/0.jpg","url3":"http://o/0.jpg","pic_id":"p0"},
  {"url1":"http://s/1.jpg","url2":"http://b/1.jpg"},{"url1":"http://s/2.jpg"},{"smallurl":"http://s/3.jpg","bigurl":"http://b/3.jpg"},
  {"url3":"http://o/4.jpg"},{"url3":"http://o/5.jpg"},{"url3":"http://o/6.jpg"},{"url3":"http://o/7.jpg"},{"url3":"http://o/8.jpg"}]},
 {"tid":"m2","content":"转发一下","created_time":1328133600,"rt_tid":"r77","rt_uin":20003,"rt_uinname":"老王",
  "rt_con":{"content":"原文在这里"}}
]})";

// The same answer is read bare, inside _preloadCallback(...); and inside _Callback(...);, and all
// three must give identical records.
TEST(MoodPageTest, ListPostsFromEitherWrapping) {
  for (const std::string& answer : {std::string(kListJson), "_preloadCallback(" + std::string(kListJson) + ");",
                                    "_Callback(" + std::string(kListJson) + ");"}) {
    const MoodPage page = ReadMoodPage(answer);
    ASSERT_EQ(page.status.outcome, PageOutcome::Answered) << answer;
    // total is the service's own count (4), not the number of posts the page carries (3).
    EXPECT_EQ(page.total, 4);
    ASSERT_EQ(page.posts.size(), 3u);

    const MoodPost& cut = page.posts[0];
    EXPECT_EQ(cut.tid, "m5");
    EXPECT_EQ(U(cut.text), "今天去爬山");
    // has_more_con of 1 marks the text as cut short.
    EXPECT_TRUE(cut.truncated);
    EXPECT_EQ(cut.time, 1336179600);
    // The place comes from the lbs object.
    EXPECT_EQ(U(cut.place), "黄山");
    EXPECT_EQ(cut.device, "iPhone");
    EXPECT_EQ(cut.commentTotal, 3);  // more than the list carries
    ASSERT_EQ(cut.comments.size(), 2u);
    // A numeric uin in the JSON is kept as its decimal string.
    EXPECT_EQ(cut.comments[0].uin, "20001");
    EXPECT_EQ(U(cut.comments[0].content), "好美[em]e100[/em]");
    ASSERT_EQ(cut.comments[0].replies.size(), 2u);
    EXPECT_EQ(U(cut.comments[0].replies[1].content), "下次一起");
    EXPECT_EQ(cut.comments[0].replies[0].time, 1336186800);
    // A list_3 of null gives an empty reply list rather than a failure.
    EXPECT_TRUE(cut.comments[1].replies.empty());
    // With no rt_ fields, the post carries no forward.
    EXPECT_FALSE(cut.forward);

    const MoodPost& many = page.posts[1];
    EXPECT_FALSE(many.truncated);
    // pictotal is kept as given even though only 9 picture entries are listed; pictures holds just
    // the listed ones.
    EXPECT_EQ(many.pictureTotal, 12);
    ASSERT_EQ(many.pictures.size(), 9u);
    // The largest size each picture offers.
    EXPECT_EQ(many.pictures[0], "http://o/0.jpg");
    // The picture entries trace the order of preference: url3 over url2 over url1, and bigurl over
    // smallurl. Entry 1 has url1 and url2 and gives url2; entry 2 has only url1; entry 3 has
    // smallurl and bigurl and gives bigurl.
    EXPECT_EQ(many.pictures[1], "http://b/1.jpg");
    EXPECT_EQ(many.pictures[2], "http://s/2.jpg");
    EXPECT_EQ(many.pictures[3], "http://b/3.jpg");

    const MoodPost& forward = page.posts[2];
    // The forward is built from rt_tid, rt_uin (as a string), rt_uinname and rt_con.content, while
    // the post's own text stays in text.
    ASSERT_TRUE(forward.forward);
    EXPECT_EQ(forward.forward->tid, "r77");
    EXPECT_EQ(forward.forward->uin, "20003");
    EXPECT_EQ(U(forward.forward->name), "老王");
    EXPECT_EQ(U(forward.forward->content), "原文在这里");
    EXPECT_EQ(U(forward.text), "转发一下");
  }
}

TEST(MoodPageTest, OutcomesOfTheAnswer) {
  // A value nested 600 arrays deep; the table expects the reader to answer Malformed for it.
  std::string deep(600, '[');
  deep += std::string(600, ']');
  const struct {
    std::string answer;
    PageOutcome outcome;
    // The expected total, checked only for Answered cases; -1 is what the reader gives when the
    // answer has no total field.
    long long total;
  } cases[] = {
      {R"({"code":0,"total":3,"msglist":null})", PageOutcome::Answered, 3},
      {R"({"code":0,"total":0})", PageOutcome::Answered, 0},
      {R"({"code":0,"msglist":[]})", PageOutcome::Answered, -1},
      {R"(_Callback({"code":-10000,"subcode":-10000,"message":"使用人数过多，请稍后再试"});)", PageOutcome::Busy, -1},
      {R"({"code":-5008,"message":"服务器繁忙，请稍候再试。"})", PageOutcome::Busy, -1},
      {R"({"code":-1,"message":"使用人数过多"})", PageOutcome::Busy, -1},
      {R"({"code":-3000,"message":"请先登录"})", PageOutcome::SignedOut, -1},
      {R"({"code":-4009,"message":"无权访问"})", PageOutcome::NotPermitted, -1},
      {R"({"code":"-4009","message":"无权访问"})", PageOutcome::NotPermitted, -1},
      {"", PageOutcome::Malformed, -1},
      {"<html><body>502</body></html>", PageOutcome::Malformed, -1},
      {R"({"code":0,"msglist":[{"tid":"a"})", PageOutcome::Malformed, -1},
      {R"({"code":0,"msglist":{"tid":"a"}})", PageOutcome::Malformed, -1},
      {R"({"code":0,"msglist":[{"tid":"a"},{"content":"no id"}]})", PageOutcome::Malformed, -1},
      {R"({"code":0,"msglist":[{"tid":"a","content":)" + deep + "}]}", PageOutcome::Malformed, -1},
      {"[1,2]", PageOutcome::Malformed, -1},
  };
  // Codes -10000, -5008 and -1 all read as Busy, -3000 as SignedOut, and -4009 as NotPermitted
  // whether it comes as a number or a string. Empty text, HTML, cut JSON, an msglist that is an
  // object, a post without tid, deep nesting and a top-level array are all Malformed.
  for (const auto& c : cases) {
    const MoodPage page = ReadMoodPage(c.answer);
    EXPECT_EQ(page.status.outcome, c.outcome) << c.answer.substr(0, 80);
    // No case yields posts. An msglist of null or [] holds none, and a failing answer drops even
    // the good posts before a bad one, as in the case where "a" precedes a post with no id.
    EXPECT_TRUE(page.posts.empty()) << c.answer.substr(0, 80);
    if (c.outcome == PageOutcome::Answered) {
      EXPECT_EQ(page.total, c.total) << c.answer;
    }
  }
  // On a refusal, the service's message is kept in the status, as GBK.
  EXPECT_EQ(U(ReadMoodPage(R"({"code":-4009,"message":"无权访问"})").status.message), "无权访问");
}

TEST(MoodPageTest, DetailGivesTheWholeTextAndPictureListEveryAddress) {
  MoodPost post;
  // A text of over 300 characters shows the detail reader keeps the whole content and does not
  // mark it truncated.
  const std::string whole = "今天去爬山，" + std::string(300, 'x');
  // ReadMoodDetail fills the post it is given and returns only the status.
  EXPECT_EQ(
      ReadMoodDetail(R"(_Callback({"code":0,"tid":"m5","content":")" + whole +
                         R"(","created_time":1336179600,"cmtnum":1,"commentlist":[{"name":"Bob","content":"好"}]});)",
                     post)
          .outcome,
      PageOutcome::Answered);
  EXPECT_EQ(U(post.text), whole);
  EXPECT_FALSE(post.truncated);
  EXPECT_EQ(post.comments.size(), 1u);
  // On Busy, or on an answer without a tid, the post passed in is left as it was, so tid keeps
  // "keep".
  MoodPost untouched;
  untouched.tid = "keep";
  EXPECT_EQ(ReadMoodDetail(R"({"code":-10000,"message":"x"})", untouched).outcome, PageOutcome::Busy);
  EXPECT_EQ(ReadMoodDetail(R"({"code":0,"content":"no id"})", untouched).outcome, PageOutcome::Malformed);
  EXPECT_EQ(untouched.tid, "keep");

  std::vector<std::string> urls;
  std::string pics = R"({"code":0,"imageUrls":[)";
  // Twelve addresses joined by commas, with no comma before the first.
  for (int i = 0; i < 12; ++i) pics += (i ? "," : "") + std::string("\"http://o/") + std::to_string(i) + ".jpg\"";
  pics += "]}";
  // The picture reader keeps every imageUrls entry in order; an answer lacking imageUrls is
  // Malformed.
  ASSERT_EQ(ReadMoodPictures(pics, urls).outcome, PageOutcome::Answered);
  ASSERT_EQ(urls.size(), 12u);
  EXPECT_EQ(urls[11], "http://o/11.jpg");
  EXPECT_EQ(ReadMoodPictures(R"({"code":0})", urls).outcome, PageOutcome::Malformed);
}

TEST(BoardPageTest, MessagesWithOwnerReplies) {
  // The message ids come once as the string "3" and once as the number 2; both are read into
  // strings.
  const BoardPage page = ReadBoardPage(
      R"(_Callback({"code":0,"data":{"total":3,"commentList":[
        {"id":"3","uin":20002,"nickname":"Amy","pubtime":1338696000,"htmlContent":"来踩踩","ubbContent":"来踩踩",
         "secret":0,"replyList":[{"uin":10001,"nick":"小明","content":"欢迎","time":1338699600}]},
        {"id":2,"uin":20001,"nickname":"Bob","pubtime":1338609600,"ubbContent":"<b>你好</b>","secret":1}],
        "authorInfo":{"htmlMsg":"欢迎<br>光临","sign":""}}});)");
  ASSERT_EQ(page.status.outcome, PageOutcome::Answered);
  EXPECT_EQ(page.total, 3);
  ASSERT_EQ(page.messages.size(), 2u);
  EXPECT_EQ(page.messages[0].id, "3");
  EXPECT_EQ(U(page.messages[0].name), "Amy");
  EXPECT_EQ(page.messages[0].time, 1338696000);
  EXPECT_EQ(U(page.messages[0].html), "来踩踩");
  ASSERT_EQ(page.messages[0].replies.size(), 1u);
  EXPECT_EQ(U(page.messages[0].replies[0].name), "小明");
  EXPECT_EQ(page.messages[0].replies[0].time, 1338699600);
  EXPECT_EQ(page.messages[1].id, "2");
  // The second message has no htmlContent, so its html comes from ubbContent, markup and all.
  EXPECT_EQ(U(page.messages[1].html), "<b>你好</b>");
  // secret of 1 reads as true.
  EXPECT_TRUE(page.messages[1].secret);
  // The note is authorInfo.htmlMsg with its markup kept.
  EXPECT_EQ(U(page.note), "欢迎<br>光临");
}

TEST(MoodPageTest, VideosOfThePostsOwnAreReadPlayersOfOtherSitesAreNot) {
  const MoodPage page = ReadMoodPage(R"({"code":0,"total":1,"msglist":[{"tid":"v1","pictotal":2,"pic":[
      {"url2":"http://b/0.jpg"},
      {"is_video":1,"url1":"http://s/pre.jpg","video_info":{"url3":"http://v/in-pic.mp4","video_id":"x"}}],
    "videototal":4,"video":[{"video_id":"a","url3":"http://v/a.mp4","pre":"http://s/a.jpg"},
      {"video_url":"http://v/b.mp4"},{"url":"http://v/c.mp4","url3":"http://v/c3.mp4"},
      {"video_id":"d","play_url":"https://elsewhere/play?d","url3":"http://v/d.mp4"},"junk"]}]})");
  ASSERT_EQ(page.status.outcome, PageOutcome::Answered);
  ASSERT_EQ(page.posts.size(), 1u);
  // The picture entry with is_video set is left out of pictures; its video_info.url3 becomes the
  // first video instead.
  EXPECT_EQ(page.posts[0].pictures, (std::vector<std::string>{"http://b/0.jpg"}));
  // Tracing the video list: "a" gives its url3, "b" its video_url, and "c", which has both url and
  // url3, gives url. "d" plays on another site and is dropped even though it has a url3, and the
  // string "junk" is passed over without failing the page.
  EXPECT_EQ(page.posts[0].videos,
            (std::vector<std::string>{"http://v/in-pic.mp4", "http://v/a.mp4", "http://v/b.mp4", "http://v/c.mp4"}));

  // Board answers: data without commentList is Answered with none; a commentList that is a string,
  // a message without id, or cut JSON is Malformed.
  for (const auto& [answer, outcome] : std::vector<std::pair<std::string, PageOutcome>>{
           {R"({"code":0,"data":{"total":0}})", PageOutcome::Answered},
           {R"({"code":-10000,"message":"使用人数过多"})", PageOutcome::Busy},
           {R"({"code":-4009,"message":"无权访问"})", PageOutcome::NotPermitted},
           {R"({"code":0,"data":{"commentList":"x"}})", PageOutcome::Malformed},
           {R"({"code":0,"data":{"commentList":[{"uin":1}]}})", PageOutcome::Malformed},
           {R"({"code":0,"data":{"commentList":[)", PageOutcome::Malformed},
       })
    EXPECT_EQ(ReadBoardPage(answer).status.outcome, outcome) << answer;
}

// A list service in memory: posts by tid, each page cut at `cap` records
// (the service may give fewer than asked), with hooks to change the list
// between pages and to answer otherwise.
struct FakeMoods {
  // The posts in list order; an offset indexes straight into this vector.
  std::vector<std::string> tids;
  // Each page holds min(asked size, cap) records.
  size_t cap = 1000;
  long long extraTotal = 0;  // posts counted but not listed (closed to the visitor)
  int busyAnswers = 0;       // the next this many asks are answered busy
  bool stuck = false;        // the first page for any offset
  bool endless = false;      // new posts for any offset
  // Runs after the busy check and before the page is built, so a change it makes already shows in
  // that page and in its total.
  std::function<void(int page)> between;
  // An answer it returns is sent as is; nullopt lets the normal page through.
  std::function<std::optional<std::string>(int page)> instead;
  int failAt = -1;  // the ask that brings no answer at all
  // Every ask's offset, recorded before any hook runs, so asks that fail or come back busy are
  // counted too.
  std::vector<long long> offsets;

  std::optional<std::string> operator()(long long offset, int size) {
    // The page number is the count of asks made before this one, starting at 0.
    const int page = static_cast<int>(offsets.size());
    offsets.push_back(offset);
    if (page == failAt) return std::nullopt;
    if (instead)
      if (auto answer = instead(page)) return answer;
    if (busyAnswers > 0) {
      --busyAnswers;
      return std::string(R"(_Callback({"code":-10000,"message":"使用人数过多"});)");
    }
    if (between) between(page);
    // Every ask is served from offset 0, so the same records come back each time.
    if (stuck) offset = 0;
    std::string list;
    const size_t n = std::min(static_cast<size_t>(size), cap);
    for (size_t i = 0; i < n; ++i) {
      const size_t at = static_cast<size_t>(offset) + i;
      std::string tid;
      // In endless mode the tid is made from the position, so the list never runs out; otherwise
      // the page stops at the end of tids.
      if (endless) tid = "e" + std::to_string(at);
      else if (at < tids.size()) tid = tids[at];
      else break;
      list += (list.empty() ? "" : ",") + std::string(R"({"tid":")") + tid + R"(","content":"c"})";
    }
    // The total is computed after between has run, so a post inserted there is counted; extraTotal
    // adds posts that are counted but never listed.
    const long long total = static_cast<long long>(tids.size()) + extraTotal;
    // An empty page is sent as msglist null, which reads as Answered with no posts and ends the
    // walk.
    return "_preloadCallback({\"code\":0,\"total\":" + std::to_string(total) +
           ",\"msglist\":" + (list.empty() ? std::string("null") : "[" + list + "]") + "});";
  }
};

std::vector<std::string> Tids(int n) {
  std::vector<std::string> tids;
  for (int i = 0; i < n; ++i) tids.push_back("t" + std::to_string(i));
  return tids;
}

std::vector<std::string> TidsOf(const WalkResult<MoodPost>& walk) {
  std::vector<std::string> tids;
  for (const MoodPost& p : walk.records) tids.push_back(p.tid);
  return tids;
}

TEST(MoodWalkTest, EveryPostOnceWhateverThePageSizeTheServiceKeeps) {
  // The service gives the asked number, or fewer: the next offset follows
  // what came, so no post is skipped either way.
  for (size_t cap : {size_t(1000), size_t(20), size_t(7), size_t(1)}) {
    FakeMoods service;
    service.tids = Tids(45);
    service.cap = cap;
    // WalkLimits here: pages of 20, at most 1000 pages, 3 retries. The endless and busy cases
    // further down trace these three meanings.
    const auto walk = WalkMoods(std::ref(service), WalkLimits{20, 1000, 3});
    EXPECT_EQ(walk.end, WalkEnd::Complete) << cap;
    EXPECT_EQ(TidsOf(walk), Tids(45)) << cap;
    EXPECT_EQ(walk.serviceTotal, 45);
    EXPECT_FALSE(walk.TotalDiffers());
    EXPECT_EQ(walk.duplicates, 0);
    // The walk asks ceil(45 / perPage) pages, plus one more that comes back empty. With a cap of 7
    // that is offsets 0, 7, …, 42, then 45: eight asks. A short page alone does not end the walk,
    // since the service may cut pages below the asked size.
    const size_t perPage = std::min<size_t>(cap, 20);
    EXPECT_EQ(service.offsets.size(), (45 + perPage - 1) / perPage + 1) << cap;
    // Each ask starts where the records of the one before ended.
    for (size_t i = 1; i + 1 < service.offsets.size(); ++i)
      EXPECT_EQ(service.offsets[i] - service.offsets[i - 1], static_cast<long long>(perPage)) << cap;
    // The last ask starts after all 45 posts and gets the empty page.
    EXPECT_EQ(service.offsets.back(), 45) << cap;
  }
}

TEST(MoodWalkTest, APostOnTwoPagesIsKeptOnce) {
  FakeMoods service;
  service.tids = Tids(30);
  // A new post arrives after the first page: every post moves one place on.
  service.between = [&](int page) {
    if (page == 1) service.tids.insert(service.tids.begin(), "new");
  };
  const auto walk = WalkMoods(std::ref(service), WalkLimits{10, 1000, 3});
  EXPECT_EQ(walk.end, WalkEnd::Complete);
  EXPECT_EQ(TidsOf(walk), Tids(30));
  EXPECT_EQ(walk.duplicates, 1);
  // serviceTotal is the total from the latest answer, 31 after the insert, while 30 posts were
  // kept; that difference is what TotalDiffers reports.
  EXPECT_EQ(walk.serviceTotal, 31);
  EXPECT_TRUE(walk.TotalDiffers());
}

TEST(MoodWalkTest, TotalCountingClosedPostsIsReported) {
  FakeMoods service;
  service.tids = Tids(5);
  service.extraTotal = 1;
  // Default limits; the walk still ends Complete even though the service counts one post it never
  // lists.
  const auto walk = WalkMoods(std::ref(service), WalkLimits{});
  EXPECT_EQ(walk.end, WalkEnd::Complete);
  EXPECT_EQ(walk.records.size(), 5u);
  EXPECT_EQ(walk.serviceTotal, 6);
  EXPECT_TRUE(walk.TotalDiffers());
}

TEST(MoodWalkTest, BusyPagesAreAskedAgainWithinTheRetries) {
  FakeMoods service;
  service.tids = Tids(25);
  service.busyAnswers = 2;
  std::vector<int> pauses;
  // The pause callback gets the number of each retry before it is made: 1, then 2.
  const auto walk = WalkMoods(std::ref(service), WalkLimits{20, 1000, 3}, [&](int a) { pauses.push_back(a); });
  EXPECT_EQ(walk.end, WalkEnd::Complete);
  EXPECT_EQ(TidsOf(walk), Tids(25));
  EXPECT_EQ(pauses, (std::vector<int>{1, 2}));
  // Both busy answers are retried at offset 0; then the walk goes on to 20 and ends with the empty
  // page at 25.
  EXPECT_EQ(service.offsets, (std::vector<long long>{0, 0, 0, 20, 25}));

  FakeMoods stays;
  stays.tids = Tids(25);
  stays.busyAnswers = 100;
  const auto busy = WalkMoods(std::ref(stays), WalkLimits{20, 1000, 3});
  EXPECT_EQ(busy.end, WalkEnd::Busy);
  // One first ask plus 3 retries, all busy, gives 4 pages; the walk then ends Busy with the last
  // status kept and no records.
  EXPECT_EQ(busy.pages, 4);
  EXPECT_EQ(busy.lastStatus.code, -10000);
  EXPECT_TRUE(busy.records.empty());
}

TEST(MoodWalkTest, EndsOfTheWalkAreToldApart) {
  const struct {
    const char* what;
    std::function<void(FakeMoods&)> set;
    WalkEnd end;
    size_t kept;
  } cases[] = {
      {"not permitted",
       [](FakeMoods& s) {
         s.instead = [](int) { return std::optional<std::string>(R"({"code":-4009,"message":"无权访问"})"); };
       },
       WalkEnd::NotPermitted, 0},
      {"signed out",
       [](FakeMoods& s) {
         s.instead = [](int p) {
           return p == 1 ? std::optional<std::string>(R"({"code":-3000,"message":"请先登录"})") : std::nullopt;
         };
       },
       WalkEnd::SignedOut, 10},
      {"malformed second page",
       [](FakeMoods& s) {
         s.instead = [](int p) {
           return p == 1 ? std::optional<std::string>(R"({"code":0,"msglist":[{"tid":)") : std::nullopt;
         };
       },
       WalkEnd::Malformed, 10},
      {"no answer to the third ask", [](FakeMoods& s) { s.failAt = 2; }, WalkEnd::NoAnswer, 20},
      {"stuck on the first page", [](FakeMoods& s) { s.stuck = true; }, WalkEnd::Repeating, 10},
      {"endless", [](FakeMoods& s) { s.endless = true; }, WalkEnd::PageLimit, 50},
  };
  for (const auto& c : cases) {
    FakeMoods service;
    service.tids = Tids(25);
    c.set(service);
    // 25 posts, pages of 10, at most 5 pages, 3 retries. Records kept before the ending are
    // returned: none when the first page is refused, 10 when the second is signed out or malformed
    // (nothing from the bad page is kept), and 20 when the third ask brings no answer. A stuck
    // service repeats t0 to t9 and ends Repeating; an endless one fills 5 pages of 10 and ends
    // PageLimit.
    const auto walk = WalkMoods(std::ref(service), WalkLimits{10, 5, 3});
    EXPECT_EQ(walk.end, c.end) << c.what;
    EXPECT_EQ(walk.records.size(), c.kept) << c.what;
  }
  // A fetch that brings nothing at all.
  const auto none = WalkMoods([](long long, int) { return std::optional<std::string>(); }, WalkLimits{});
  EXPECT_EQ(none.end, WalkEnd::NoAnswer);
  // An ask with no answer is not counted in pages, so a walk that never gets an answer reports 0.
  EXPECT_EQ(none.pages, 0);
}

TEST(BoardWalkTest, StartAdvancesByTheMessagesThatCame) {
  // 23 messages; the service keeps pages to 10 whatever is asked, and a new
  // message arrives after the first page, so message 9 shows twice.
  std::vector<std::string> ids;
  for (int i = 0; i < 23; ++i) ids.push_back(std::to_string(i));
  std::vector<long long> starts;
  const auto walk = WalkBoard(
      [&](long long start, int num) -> std::optional<std::string> {
        starts.push_back(start);
        // The insert happens during the second ask, before that page is built.
        if (starts.size() == 2) ids.insert(ids.begin(), "new");
        std::string list;
        // Pages are capped at 10 whatever num asks for, and cut at the end of ids.
        const size_t end = std::min(static_cast<size_t>(start) + std::min(num, 10), ids.size());
        for (size_t i = static_cast<size_t>(start); i < end; ++i)
          list += (list.empty() ? "" : ",") + std::string(R"({"id":")") + ids[i] +
                  R"(","uin":1,"nickname":"n","pubtime":1,"htmlContent":"x"})";
        // The total is read after the insert, so it is 24.
        return R"({"code":0,"data":{"total":)" + std::to_string(ids.size()) + R"(,"commentList":[)" + list + "]}}";
      },
      WalkLimits{20, 100, 3});
  EXPECT_EQ(walk.end, WalkEnd::Complete);
  ASSERT_EQ(walk.records.size(), 23u);
  EXPECT_EQ(walk.records[22].id, "22");
  EXPECT_EQ(walk.duplicates, 1);
  EXPECT_EQ(walk.serviceTotal, 24);
  EXPECT_TRUE(walk.TotalDiffers());
  // Starts trace the advance by messages received: 0 gives 10; 10 gives "9" to "18" (one repeat);
  // 20 gives the last 4; and 24 gets an empty list.
  EXPECT_EQ(starts, (std::vector<long long>{0, 10, 20, 24}));
}

TEST(MoodRequestsTest, PathsNameTheEndpointAndTheirParameters) {
  // Arguments traced from the expected parameters: uin, pos, num, then g_tk.
  const std::string list = MoodListPath("10001", 40, 20, 12345);
  EXPECT_EQ(list.rfind("/proxy/domain/taotao.qq.com/cgi-bin/emotion_cgi_msglist_v6?", 0), 0u);
  for (const char* part : {"uin=10001", "&pos=40", "&num=20", "&g_tk=12345", "&format=json", "&code_version=1"})
    EXPECT_NE(list.find(part), std::string::npos) << part;
  const std::string detail = MoodDetailPath("10001", "m5", 0, 20, 7);
  EXPECT_NE(detail.find("emotion_cgi_msgdetail_v6?uin=10001&tid=m5"), std::string::npos);
  // not_trunc_con=1 in the detail path fits the detail reader getting the whole, uncut text.
  EXPECT_NE(detail.find("not_trunc_con=1"), std::string::npos);
  EXPECT_NE(MoodPicturesPath("10001", "m4", 7).find("emotion_cgi_get_pics_v6?uin=10001&tid=m4"), std::string::npos);
  // The first uin becomes hostUin and the second becomes uin, followed by start and num.
  const std::string board = BoardPath("10001", "20002", 10, 10, 7);
  EXPECT_EQ(board.rfind("/proxy/domain/m.qzone.qq.com/cgi-bin/new/get_msgb?uin=20002&hostUin=10001&start=10&num=10", 0),
            0u);
}

}  // namespace
}  // namespace qz::mood
