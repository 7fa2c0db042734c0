#pragma once
// What a download keeps of the short posts and the board besides their
// pages: every field read, as JSON in UTF-8 with a schema name and version,
// and read back by the next run, which asks again only for what is not held
// whole.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mood/board_page.h"
#include "mood/mood_page.h"

namespace qz::mood {

inline constexpr int kArchiveVersion = 1;
// The largest archive read back (far above the answers' bound: a space of
// tens of thousands of posts with their comments is tens of megabytes).
inline constexpr size_t kMaxArchiveBytes = 256u << 20;

struct SavedMood {
  MoodPost post;
  // The text whole, every comment and every picture's address were read.
  bool whole = false;
  // Picture i's file, relative to the posts' folder ("图片/x_1.jpg", GBK);
  // empty where none was saved.
  std::vector<std::string> files;
  // Video i's file likewise ("视频/x_1.mp4").
  std::vector<std::string> videoFiles;
};

struct MoodArchive {
  std::string qq;
  std::vector<SavedMood> posts;  // newest first
  const SavedMood* Find(std::string_view tid) const;
};

struct BoardArchive {
  std::string qq;
  std::string note;                    // the owner's words above the board, as the service gives them (HTML)
  std::vector<BoardMessage> messages;  // newest first
};

// The archives as JSON text (UTF-8, one member a line where it helps a reader).
std::string MoodArchiveJson(const MoodArchive& archive);
std::string BoardArchiveJson(const BoardArchive& archive);

// An archive read back; nullopt when the text is no archive of this kind and
// version (not JSON, another schema, a post without its id).
std::optional<MoodArchive> ReadMoodArchive(std::string_view json);
std::optional<BoardArchive> ReadBoardArchive(std::string_view json);

}  // namespace qz::mood
