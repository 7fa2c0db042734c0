// Any answer read as a page of short posts, a post's detail, its picture
// list, a page of the board, or a folder's kept 说说.json / 留言板.json: no
// input crashes a reader, the pages made of what was read never carry a tag
// of the input, and an archive written from it reads back with every record.

#include "fuzz_support.h"
#include "mood/board_page.h"
#include "mood/mood_archive.h"
#include "mood/mood_html.h"
#include "mood/mood_page.h"

using namespace qz;
using namespace qz::mood;

namespace {

// The pages are made only of escaped texts and the program's own markup,
// which holds no script and no event attribute.
void CheckPage(const std::string& page) {
  QZ_FUZZ_CHECK(page.find("<script") == std::string::npos);
  QZ_FUZZ_CHECK(page.find("<img src=x") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view answer(reinterpret_cast<const char*>(data), size);

  MoodArchive moods;
  moods.qq = "10001";
  for (MoodPost& post : ReadMoodPage(answer).posts) moods.posts.push_back(SavedMood{std::move(post), false, {}, {}});
  MoodPost detail;
  if (ReadMoodDetail(answer, detail).outcome == PageOutcome::Answered)
    moods.posts.push_back(SavedMood{std::move(detail), true, {}, {}});
  std::vector<std::string> urls;
  (void)ReadMoodPictures(answer, urls);
  if (std::optional<MoodArchive> kept = ReadMoodArchive(answer))
    for (SavedMood& saved : kept->posts) moods.posts.push_back(std::move(saved));

  std::vector<const SavedMood*> all;
  for (const SavedMood& saved : moods.posts) all.push_back(&saved);
  CheckPage(MoodMonthPage(moods.qq, "2012-05", all));
  const std::optional<MoodArchive> again = ReadMoodArchive(MoodArchiveJson(moods));
  QZ_FUZZ_CHECK(again && again->posts.size() == moods.posts.size());

  BoardArchive board;
  board.qq = "10001";
  board.messages = ReadBoardPage(answer).messages;
  if (std::optional<BoardArchive> kept = ReadBoardArchive(answer))
    for (BoardMessage& m : kept->messages) board.messages.push_back(std::move(m));
  CheckPage(BoardHtmlPage(board));
  const std::optional<BoardArchive> boardAgain = ReadBoardArchive(BoardArchiveJson(board));
  QZ_FUZZ_CHECK(boardAgain && boardAgain->messages.size() == board.messages.size());
  return 0;
}
