#include "blog/title_list_answer.h"

namespace qz::blog {

bool IsTitleListAnswer(std::string_view answer) {
  if (answer.find('\0') != std::string_view::npos) return false;
  const size_t list = answer.find("bloglist");
  if (list == std::string_view::npos) return false;
  // The last closing tag: a title may hold one of its own, the list's end
  // comes after every record.
  const size_t end = answer.rfind("</ul>");
  return end != std::string_view::npos && end > list;
}

}  // namespace qz::blog
