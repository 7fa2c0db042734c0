// The article page: its body, its pictures, its comment count and its video
// players, each cut the way the download and the video scan cut them.

#include "blog/article_page.h"
#include "blog/comment_block.h"
#include "fuzz_support.h"
#include "video/embedded_video.h"
#include "web/text_between.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);

  const std::string body = blog::ArticleBody(page);
  QZ_FUZZ_CHECK(body == kLeftNotFound || body == kRightNotFound || body.empty() ||
                page.find(body) != std::string_view::npos);

  static RegexObject pictures, players;
  static const bool compiled =
      pictures.Compile(blog::PicturePattern()) && players.Compile(video::EmbeddedVideoPattern());
  QZ_FUZZ_CHECK(compiled);
  fuzz::CheckRecords(pictures, page,
                     [](std::string_view m) { return std::vector<std::string>{blog::PictureAddress(m)}; });
  fuzz::CheckRecords(players, page,
                     [](std::string_view m) { return std::vector<std::string>{video::CutVideoAddress(m)}; });

  const int count = blog::CommentCount(page);
  const int pages = blog::CommentPageCount(count);
  QZ_FUZZ_CHECK(count <= 0 ? pages <= 0 : pages >= 1 && pages <= count / 15 + 1);
  return 0;
}
