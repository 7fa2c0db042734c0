/*
 * Binds the generic WalkList to the two lists. Each walk gets its page reader, the vector of items
 * inside a page and the key that tells items apart: a post's tid or a message's id.
 */
#include "mood/mood_walks.h"

namespace qz::mood {

WalkResult<MoodPost> WalkMoods(const PageFetch& fetch, const WalkLimits& limits,
                               const std::function<void(int)>& pause) {
  return WalkList<MoodPost, MoodPage>(
      fetch, ReadMoodPage, [](MoodPage& page) -> std::vector<MoodPost>& { return page.posts; },
      [](const MoodPost& post) { return post.tid; }, limits, pause);
}

WalkResult<BoardMessage> WalkBoard(const PageFetch& fetch, const WalkLimits& limits,
                                   const std::function<void(int)>& pause, std::string* note) {
  // The note is taken from the first page that carries a non-empty one. It is kept only when the
  // caller gave a place for it, and later pages never overwrite it.
  const auto read = [note](std::string_view answer) {
    BoardPage page = ReadBoardPage(answer);
    if (note && note->empty()) *note = page.note;
    return page;
  };
  return WalkList<BoardMessage, BoardPage>(
      fetch, read, [](BoardPage& page) -> std::vector<BoardMessage>& { return page.messages; },
      [](const BoardMessage& message) { return message.id; }, limits, pause);
}

}  // namespace qz::mood
