/*
 * Writes CR as "\r" and LF as "\n", copying every other byte unchanged.
 */
#include "platform/line_breaks.h"

namespace qz {

std::string EscapeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out.push_back(c);
  }
  return out;
}

}  // namespace qz
