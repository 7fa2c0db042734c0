// The article page: its body, its pictures, its comment count and its video
// players, each cut the way the download and the video scan cut them.

#include "blog/article_page.h"
#include "blog/comment_block.h"
#include "fuzz_input.h"
#include "video/embedded_video.h"
#include "web/regex_object.h"
#include "web/text_between.h"

using namespace qz;

namespace {

// Every match of `pattern` in order inside the page, and `cut` of it a
// piece of the match.
template <typename Cut>
void CheckRecords(RegexObject& regex, std::string_view page, Cut cut) {
  size_t end = 0;
  for (const SearchResult& m : regex.SearchAll(page)) {
    QZ_FUZZ_CHECK(m.offset >= end && m.offset + m.length <= page.size());
    end = m.offset + m.length;
    const std::string match = MatchText(m, page);
    const std::string field = cut(match);
    QZ_FUZZ_CHECK(field.empty() || match.find(field) != std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);

  const std::string body = blog::ArticleBody(page);
  QZ_FUZZ_CHECK(body == kLeftNotFound || body == kRightNotFound || body.empty() ||
                page.find(body) != std::string_view::npos);

  static RegexObject pictures, players;
  static const bool compiled =
      pictures.Compile(blog::PicturePattern()) && players.Compile(video::EmbeddedVideoPattern());
  QZ_FUZZ_CHECK(compiled);
  CheckRecords(pictures, page, [](std::string_view m) { return blog::PictureAddress(m); });
  CheckRecords(players, page, [](std::string_view m) { return video::CutVideoAddress(m); });

  const int count = blog::CommentCount(page);
  const int pages = blog::CommentPageCount(count);
  QZ_FUZZ_CHECK(count <= 0 ? pages <= 0 : pages >= 1 && pages <= count / 15 + 1);
  return 0;
}
