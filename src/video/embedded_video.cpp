/*
 * Holds the pattern that finds embedded players in article text, and cuts each match's src address
 * with TextBetween.
 */
#include "video/embedded_video.h"

#include "web/text_between.h"

namespace qz::video {

const std::string& EmbeddedVideoPattern() {
  static const std::string pattern = "enablecontextmenu(.*?)</p>";
  return pattern;
}

std::string CutVideoAddress(std::string_view match) { return TextBetween(match, "src=\"", "\" "); }

}  // namespace qz::video
