#include <gtest/gtest.h>

#include "support/app_fixture.h"
#include "video/scan_videos.h"

namespace qz::test {
namespace {

// Article markup as the service embeds a player: the address is the first
// src value followed by a double quote and a blank.
std::string Player(const std::string& attributes) {
  return "<p><embed enablecontextmenu=\"False\" " + attributes + " width=\"480\"></embed>\r\n</p>";
}

TEST(AppendPostVideos, OneRowPerPlayerWithTheAddressRule) {
  struct Case {
    std::string name;
    std::string article;
    std::vector<std::string> addresses;
  } cases[] = {
      {"two players",
       Player("src=\"http://v/a.swf\" ") + "<p>text</p>" + Player("src=\"http://v/b.swf\" "),
       {"http://v/a.swf", "http://v/b.swf"}},
      {"no player", "<p><img src=\"http://p/1.jpg\" style=\"x\"></p>", {}},
      // The value is followed by ">" directly: the cut runs on to the next quote and blank.
      {"runs on",
       "<p><embed enablecontextmenu=1 src=\"http://v/c.swf\"><i class=\"x\" y>\r\n</p>",
       {"http://v/c.swf\"><i class=\"x"}},
      {"no quote and blank", "<p><embed enablecontextmenu=1 src=\"http://v/d.swf\"/></p>", {""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AppFixture f(std::string("http://127.0.0.1:9"));
    int videoNo = 4;  // numbering goes on from where the scan stands
    video::AppendPostVideos(f.app, gbk::fromUtf8("标题"), c.article, videoNo);
    const auto rows = AppFixture::Rows(f.app.lists.videos);
    ASSERT_EQ(rows.size(), c.addresses.size());
    for (size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i], (std::vector<std::string>{std::to_string(4 + i), "标题", c.addresses[i]}));
    }
    EXPECT_EQ(videoNo, 4 + static_cast<int>(c.addresses.size()));
    EXPECT_EQ(f.app.state.g_pageText, c.article);
  }
}

}  // namespace
}  // namespace qz::test
