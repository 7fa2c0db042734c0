#include "album/list_answer.h"

namespace qz::album {

bool IsAlbumServiceListAnswer(std::string_view answer) {
  if (answer.find('\0') != std::string_view::npos) return false;
  const size_t open = answer.find("<data>");
  if (open == std::string_view::npos) return false;
  const size_t close = answer.rfind("</data>");
  return close != std::string_view::npos && close > open;
}

}  // namespace qz::album
