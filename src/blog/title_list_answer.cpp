/*
 * Tests an answer for the bloglist element followed by a list end.
 */
#include "blog/title_list_answer.h"

#include "shell/listing_report.h"

namespace qz::blog {

bool IsTitleListAnswer(std::string_view answer) { return EnclosesList(answer, "bloglist", "</ul>"); }

}  // namespace qz::blog
