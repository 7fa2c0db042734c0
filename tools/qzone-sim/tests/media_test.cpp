/*
 * Checks the simulator's media, player and publisher endpoints over HTTP. Each media path built by
 * the path helpers must answer 200 with the expected length and content type, and with exactly the
 * bytes media_bytes generates for that path and size. JPEG answers must also decode cleanly. A
 * player page's video src is then followed to its file, and near-miss paths must give 404.
 */
#include "jpeg_check.h"
#include "media_bytes.h"
#include "media_paths.h"
#include "sim_test.h"

namespace qzsim::testing {
namespace {

using MediaTest = SimTest;

TEST_F(MediaTest, MediaBytesAreTheGeneratorsBytes) {
  struct Case {
    std::string path;
    std::uint64_t size;
    std::string type;
  };
  // The sizes are given per case. The last case, index 999 of user 40002's gen1 album, expects
  // 2097152 bytes (2 × 1024 × 1024).
  const Case cases[] = {
      {blog_picture_path("10001", "1001", 0), 3000, "image/jpeg"},
      {blog_picture_path("10001", "1002", 2), 6000, "image/jpeg"},
      {album_photo_path("10001", "a1001", 4), 21000, "image/jpeg"},
      {album_cover_path("10001", "a1003"), kCoverBytes, "image/jpeg"},
      {portrait_path("10001"), kPortraitBytes, "image/jpeg"},
      {emoticon_path("e100"), kEmoticonBytes, "image/gif"},
      {video_file_path("10001", "1004", 1, "mp4"), 250000, "video/mp4"},
      {video_file_path("10001", "1003", 0, "flv"), 200000, "video/x-flv"},
      {album_photo_path("40002", "gen1", 999), 2097152, "image/jpeg"},
  };
  for (const Case &c : cases) {
    // The cases share one test body, so the trace tags every failure in this iteration with its
    // path.
    SCOPED_TRACE(c.path);
    const HttpResult r = get(c.path);
    // ASSERT_EQ returns from the whole test on a failed transfer, so no later case runs.
    ASSERT_EQ(r.code, CURLE_OK);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.content_length, static_cast<long long>(c.size));
    EXPECT_NE(r.headers.find("Content-Type: " + c.type), std::string::npos) << r.headers;
    // EXPECT_TRUE on the comparison keeps a failure from printing both bodies, which can reach
    // 2097152 bytes.
    EXPECT_TRUE(r.body == media_bytes(c.path, c.size)) << "body differs from the generator";
    // Every picture a page names is an image a browser can show.
    if (c.type == "image/jpeg") {
      const JpegCheck check = check_jpeg(r.body);
      EXPECT_TRUE(check.decoded) << check.error;
      EXPECT_EQ(check.warnings, 0);
      // This is an equivalence. JPEGs under /media/photo/ must carry Exif, and the blog pictures,
      // cover and portrait must not.
      EXPECT_EQ(!check.exif.empty(), c.path.starts_with("/media/photo/")) << "only original photos carry Exif";
    }
  }
}

TEST_F(MediaTest, PlayerPagePointsAtTheVideoFile) {
  const HttpResult page = get(player_page_path("10001", "1004", 1));
  EXPECT_EQ(page.status, 200);
  const std::string src = between(page.body, "<video src=\"", "\"");
  // The src must be absolute: the server's base URL plus the mp4 path for the same user, post and
  // index.
  EXPECT_EQ(src, sim_->base_url() + video_file_path("10001", "1004", 1, "mp4"));
  EXPECT_NE(page.body.find("controls autoplay"), std::string::npos);
  // http_get takes the full URL because src already includes the base.
  const HttpResult video = http_get(src);
  EXPECT_EQ(video.body.size(), 250000u);
}

TEST_F(MediaTest, UnknownMediaIsNotFound) {
  // Near misses of served shapes, such as an emoticon with an empty id or an unknown portrait
  // number, must give 404 rather than generated bytes.
  for (const std::string path :
       {"/media/blog/10001/1001/2.jpg", "/media/photo/10001/a1003/0.jpg", "/player/10001/1001/0.html",
        "/player/10001/1004/2.html", "/qzone/em/.gif", "/media/portrait/99999.jpg", "/no/such/page"}) {
    EXPECT_EQ(get(path).status, 404) << path;
  }
}

TEST_F(MediaTest, PublisherPagesAnswer) {
  for (const std::string path : {"/", "/tongji.html", "/msgrd?uin=10001&site=x", "/counter.js"}) {
    const HttpResult r = get(path);
    EXPECT_EQ(r.status, 200) << path;
    EXPECT_FALSE(r.body.empty()) << path;
  }
}

}  // namespace
}  // namespace qzsim::testing
