/*
 * Adds one short post to the posts list as a row of display cells.
 */
#include "mood/mood_rows.h"

#include "mood/mood_start.h"
#include "shell/main_lists.h"
#include "web/text_ops.h"

namespace qz::mood {

void AppendMoodRow(ReportList& list, const MoodPost& post) {
  const int row = list.AppendRow();
  const std::string& text = post.text;
  const size_t lineEnd = text.find_first_of("\r\n");
  // The number is the row's index plus one, so the first row shows 1.
  list.SetCell(row, mood_column::kNumber, text::numberToText(static_cast<long long>(row + 1)));
  list.SetCell(row, mood_column::kTime, MoodTimeText(post.time));
  // Only the text up to the first '\r' or '\n' is shown: "a\r\nb" gives "a".
  list.SetCell(row, mood_column::kText, lineEnd == std::string::npos ? text : text.substr(0, lineEnd));
  // The cells show the service's totals, which may exceed the pictures and comments actually read.
  list.SetCell(row, mood_column::kPictures, text::numberToText(post.pictureTotal));
  list.SetCell(row, mood_column::kComments, text::numberToText(post.commentTotal));
  list.SetCell(row, mood_column::kId, post.tid);
}

}  // namespace qz::mood
