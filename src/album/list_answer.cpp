/*
 * Tests an answer for an opening and closing <data> element.
 */
#include "album/list_answer.h"

#include "shell/listing_report.h"

namespace qz::album {

bool IsAlbumServiceListAnswer(std::string_view answer) { return EnclosesList(answer, "<data>", "</data>"); }

}  // namespace qz::album
