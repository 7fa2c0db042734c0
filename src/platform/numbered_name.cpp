/*
 * Resolves clashing file names: a comparison key, case-folded on Windows, and numbered variants
 * tried in turn until the caller reports one free.
 */
#include "platform/numbered_name.h"

#include <cctype>

namespace qz {

std::string FileNameKey(std::string_view gbkPath) {
  std::string key(gbkPath);
#ifdef _WIN32
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
#endif
  return key;
}

std::string NumberedSuffix(int n) { return " (" + std::to_string(n) + ")"; }

std::string NumberedPath(std::string_view gbkPath, int n) {
  const size_t dot = gbkPath.rfind('.');
  // A dot followed by a backslash lies in a folder name, so "a.b\c" gets " (2)" at its end.
  const size_t cut = dot == std::string::npos || gbkPath.find('\\', dot) != std::string::npos ? gbkPath.size() : dot;
  return std::string(gbkPath.substr(0, cut)) + NumberedSuffix(n) + std::string(gbkPath.substr(cut));
}

std::string FirstFreeName(const std::string& gbkPath, const std::function<bool(const std::string&)>& takenByAnother) {
  std::string chosen = gbkPath;
  // Each try numbers the original path, not the previous try: "x (2).jpg", then "x (3).jpg".
  for (int n = 2; takenByAnother(chosen); ++n) chosen = NumberedPath(gbkPath, n);
  return chosen;
}

}  // namespace qz
