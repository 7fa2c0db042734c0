#pragma once
// A short post as a row of 超级列表框_说说.

#include "mood/mood_page.h"
#include "platform/report_list.h"

namespace qz::mood {

// Appends `post` with the next number; the text cell holds its first line.
void AppendMoodRow(ReportList& list, const MoodPost& post);

}  // namespace qz::mood
