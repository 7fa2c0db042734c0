#include "platform/safe_name.h"

#include <array>
#include <cctype>

#include "platform/gbk.h"

namespace qz {

namespace {

bool Forbidden(unsigned char c) {
  switch (c) {
    case '\\':
    case '/':
    case ':':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
      return true;
    default:
      return c < 0x20 || c == 0x7F;
  }
}

bool IsDeviceName(std::string_view name) {
  // The part before the first dot, with trailing blanks ignored, decides.
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::array<std::string_view, 4> plain = {"CON", "PRN", "AUX", "NUL"};
  for (auto d : plain)
    if (stem == d) return true;
  if (stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) && stem[3] >= '1' && stem[3] <= '9')
    return true;
  return false;
}

}  // namespace

std::string SafeName(std::string_view name, std::string_view suffix) {
  std::string out;
  out.reserve(name.size() + suffix.size() + 2);
  size_t i = 0;
  while (i < name.size()) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    // A lead byte keeps its second byte only when the two are a character
    // the host's file names can hold. Otherwise the lead byte alone becomes
    // "_" and the next byte is judged on its own: kept together, a pair such
    // as 0x81 "/" would reach the file system as a replacement mark followed
    // by a real "/", and "\x81/..\x81/x" would climb out of its folder.
    const bool character =
        c >= 0x80 && i + 1 < name.size() && gbk::IsCharacter(c, static_cast<unsigned char>(name[i + 1]));
    const size_t width = character ? 2 : 1;
    if (out.size() + width > kMaxNameBytes) break;
    if (character) out.append(name.substr(i, 2));
    else if (c >= 0x80) out.push_back('_');  // half a character, or no character at all
    else out.push_back(Forbidden(c) ? '_' : static_cast<char>(c));
    i += width;
  }
  out.append(suffix);
  size_t end = out.size();
  while (end > 0 && (out[end - 1] == '.' || out[end - 1] == ' ')) --end;
  if (end < out.size()) out.replace(end, std::string::npos, out.size() - end, '_');
  if (out.empty()) return "_";
  if (IsDeviceName(out)) out.insert(out.begin(), '_');
  return out;
}

}  // namespace qz
