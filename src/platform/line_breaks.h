#pragma once
// A message box's text on one line of a log or a script's output.

#include <string>

namespace qz {

// CR written as the two characters \r, LF as \n; every other byte as it is.
std::string EscapeLineBreaks(const std::string& text);

}  // namespace qz
