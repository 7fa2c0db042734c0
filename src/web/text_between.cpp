#include "web/text_between.h"

#include <climits>

#include "web/text_ops.h"

namespace qz {

std::string TextBetween(std::string_view text, std::string_view left, std::string_view right) {
  // A missing left marker leaves p at -1, so the rest starts length(left) - 1
  // bytes into the text; callers use whatever that gives as a plain field.
  const int p = text::find(text, left);
  const std::string rest = text::mid(text, p + text::length(left), INT_MAX);
  const int q = text::find(rest, right);
  if (q < 1) return {};
  return text::left(rest, q - 1);
}

std::string TextBetweenChecked(std::string_view text, std::string_view left, std::string_view right, bool& found) {
  const int a = text::find(text, left);
  if (a == -1) {
    found = false;
    return std::string(kLeftNotFound);
  }
  const int b = text::find(text, right);
  if (b == -1) {
    found = false;
    return std::string(kRightNotFound);
  }
  found = true;
  const int s = a + text::length(left);
  return text::mid(text, s, b - s);
}

}  // namespace qz
