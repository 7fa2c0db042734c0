// TextBetween and TextBetweenChecked: whatever the markers, the result is a
// piece of the text (or one of the two not-found texts) and nothing throws.

#include "fuzz_support.h"
#include "web/text_between.h"
#include "web/text_ops.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::SplitInput(data, size, 3);
  const std::string_view text = parts[0], left = parts[1], right = parts[2];

  const std::string between = TextBetween(text, left, right);
  QZ_FUZZ_CHECK(between.empty() || text.find(between) != std::string_view::npos);
  // The right marker never occurs at a boundary of what comes back.
  if (!right.empty()) QZ_FUZZ_CHECK(text::find(between, right) == -1);

  bool found = true;
  const std::string checked = TextBetweenChecked(text, left, right, found);
  if (!found) {
    QZ_FUZZ_CHECK(checked == kLeftNotFound || checked == kRightNotFound);
    QZ_FUZZ_CHECK(text::find(text, left) == -1 || text::find(text, right) == -1);
  } else {
    QZ_FUZZ_CHECK(checked.empty() || text.find(checked) != std::string_view::npos);
    const int a = text::find(text, left);
    if (!checked.empty())
      QZ_FUZZ_CHECK(text.substr(static_cast<size_t>(a - 1) + left.size(), checked.size()) == checked);
  }
  return 0;
}
