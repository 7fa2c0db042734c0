// The readers of the short posts and the board against the simulated service:
// the requests they make, through the signed-in interface, and the walks over
// the demo account.

#include <gtest/gtest.h>

#include "mood/mood_requests.h"
#include "mood/mood_walks.h"
#include "platform/gbk.h"
#include "session/session.h"
#include "shell/service_get.h"
#include "support/app_fixture.h"
#include "support/make_cookie.h"

namespace qz::test {
namespace {

class MoodWalksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sim.running());
    // Signed in as 20001: a visitor of the demo space, not its owner.
    f.app.session.Set(MakeCookie(".qq.com", "uin", "o0020001"));
    f.app.session.Set(MakeCookie(".qq.com", "p_skey", "simPkey-0123456789"));
    token = RequestToken(f.app.session);
  }
  // The body of one signed-in request; nothing when no answer came.
  std::optional<std::string> Get(const std::string& path) {
    ServiceAnswer answer = ServiceGet(f.app, Host::UserProxy, path);
    if (answer.outcome == ServiceOutcome::Failed && answer.body.empty()) return std::nullopt;
    return std::move(answer.body);
  }

  SimServer sim;
  AppFixture f{sim};
  uint32_t token = 0;
};

TEST_F(MoodWalksTest, EveryListedPostOnceTheTotalCountsThePrivateOne) {
  const auto walk =
      mood::WalkMoods([&](long long pos, int num) { return Get(mood::MoodListPath("10001", pos, num, token)); },
                      mood::WalkLimits{2, 100, 3});
  EXPECT_EQ(walk.end, mood::WalkEnd::Complete);
  ASSERT_EQ(walk.records.size(), 4u);
  std::vector<std::string> tids;
  for (const auto& post : walk.records) tids.push_back(post.tid);
  EXPECT_EQ(tids, (std::vector<std::string>{"m5", "m4", "m2", "m1"}));
  EXPECT_EQ(walk.serviceTotal, 5);
  EXPECT_TRUE(walk.TotalDiffers());

  const mood::MoodPost& hike = walk.records[0];
  EXPECT_TRUE(hike.truncated);
  EXPECT_EQ(gbk::toUtf8(hike.place), "黄山");
  ASSERT_EQ(hike.comments.size(), 2u);
  EXPECT_EQ(hike.comments[0].replies.size(), 2u);
  EXPECT_EQ(walk.records[2].forward->tid, "r77");

  // The whole text from the detail, every picture from the picture list.
  mood::MoodPost whole;
  ASSERT_EQ(mood::ReadMoodDetail(*Get(mood::MoodDetailPath("10001", "m5", 0, 20, token)), whole).outcome,
            mood::PageOutcome::Answered);
  EXPECT_FALSE(whole.truncated);
  EXPECT_EQ(whole.text.rfind(hike.text, 0), 0u);
  EXPECT_GT(whole.text.size(), hike.text.size());
  const mood::MoodPost& many = walk.records[1];
  EXPECT_EQ(many.pictures.size(), 9u);
  EXPECT_EQ(many.pictureTotal, 12);
  std::vector<std::string> urls;
  ASSERT_EQ(mood::ReadMoodPictures(*Get(mood::MoodPicturesPath("10001", "m4", token)), urls).outcome,
            mood::PageOutcome::Answered);
  ASSERT_EQ(urls.size(), 12u);
  EXPECT_EQ(urls[0], many.pictures[0]);
}

TEST_F(MoodWalksTest, BoardWalkedThroughACrowdedAnswer) {
  sim.AddFault("get_msgb=crowded*1");
  sim.ResetLog();
  const auto walk = mood::WalkBoard(
      [&](long long start, int num) { return Get(mood::BoardPath("10001", "20001", start, num, token)); },
      mood::WalkLimits{2, 100, 3});
  EXPECT_EQ(walk.end, mood::WalkEnd::Complete);
  ASSERT_EQ(walk.records.size(), 3u);
  EXPECT_EQ(walk.records[0].id, "3");
  EXPECT_EQ(walk.records[2].replies.size(), 2u);
  EXPECT_FALSE(walk.TotalDiffers());
  // The crowded first answer was asked again; then starts 0, 2 and 3.
  std::vector<std::string> starts;
  for (const std::string& line : sim.RequestLog()) {
    const size_t at = line.find("&start=");
    if (at != std::string::npos) starts.push_back(line.substr(at + 7, line.find('&', at + 1) - at - 7));
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"0", "0", "2", "3"}));
}

TEST_F(MoodWalksTest, AClosedSpaceIsNotPermitted) {
  const auto walk = mood::WalkMoods(
      [&](long long pos, int num) { return Get(mood::MoodListPath("99999", pos, num, token)); }, mood::WalkLimits{});
  EXPECT_EQ(walk.end, mood::WalkEnd::NotPermitted);
  EXPECT_EQ(walk.lastStatus.code, -4009);
  EXPECT_TRUE(walk.records.empty());
}

}  // namespace
}  // namespace qz::test
