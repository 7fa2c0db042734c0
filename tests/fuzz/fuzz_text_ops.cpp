// The text operations at character boundaries: positions are 1-based, a
// search finds only whole characters, replacements never split one.

#include "fuzz_support.h"
#include "web/text_ops.h"

using namespace qz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::SplitInput(data, size, 4);
  const std::string_view t = parts[0], s = parts[1], r = parts[2];
  const int number = text::toInteger(parts[3]);
  const auto starts = fuzz::CharacterStarts(t);

  // find: a whole occurrence, at a character boundary, the first one.
  const int start = number % 64;
  const int at = text::find(t, s, start);
  if (at != -1) {
    QZ_FUZZ_CHECK(at >= 1 && static_cast<size_t>(at) <= t.size());
    QZ_FUZZ_CHECK(t.substr(static_cast<size_t>(at - 1), s.size()) == s);
    QZ_FUZZ_CHECK(at >= std::max(start, 1));
    if (start <= 1) QZ_FUZZ_CHECK(starts[static_cast<size_t>(at - 1)]);
  }
  if (start <= 1 && !s.empty()) {
    for (size_t i = 0; i + s.size() <= t.size() && (at == -1 || i + 1 < static_cast<size_t>(at)); ++i)
      QZ_FUZZ_CHECK(!(starts[i] && t.substr(i, s.size()) == s));
  }

  // mid, left, right: bounded cuts of the text.
  const int n = number % 300;
  const std::string m = text::mid(t, start, n);
  QZ_FUZZ_CHECK(m.size() <= static_cast<size_t>(std::max(n, 0)));
  if (!m.empty()) QZ_FUZZ_CHECK(t.substr(static_cast<size_t>(start - 1), m.size()) == m);
  const std::string l = text::left(t, n), rt = text::right(t, n);
  QZ_FUZZ_CHECK(t.substr(0, l.size()) == l);
  QZ_FUZZ_CHECK(rt.size() <= t.size() && t.substr(t.size() - rt.size()) == rt);

  // removeSpaces and trim keep every other character; trim is idempotent and
  // only cuts at the ends.
  const std::string bare = text::removeSpaces(t);
  QZ_FUZZ_CHECK(text::find(bare, " ") == -1 && text::find(bare, "\xA1\xA1") == -1);
  QZ_FUZZ_CHECK(text::removeSpaces(bare) == bare);
  const std::string trimmed = text::trim(t);
  QZ_FUZZ_CHECK(text::trim(trimmed) == trimmed);
  QZ_FUZZ_CHECK(t.find(trimmed) != std::string_view::npos);
  QZ_FUZZ_CHECK(text::removeSpaces(trimmed) == bare);

  // replaceAll: replacing a text by itself changes nothing; an ASCII byte
  // replaced by ASCII bytes without it is gone from every boundary (the
  // pieces between occurrences are copied whole, so no character is split).
  const std::string replaced = text::replaceAll(t, s, r);
  QZ_FUZZ_CHECK(text::replaceAll(t, s, s) == t);
  if (s.empty()) QZ_FUZZ_CHECK(replaced == t);
  const bool asciiByte = s.size() == 1 && static_cast<unsigned char>(s[0]) < 0x80;
  bool asciiReplacement = r.find(s.empty() ? '\0' : s[0]) == std::string_view::npos;
  for (const char c : r) asciiReplacement = asciiReplacement && static_cast<unsigned char>(c) < 0x80;
  if (asciiByte && asciiReplacement) QZ_FUZZ_CHECK(text::find(replaced, s) == -1);

  const std::string at2 = text::replaceAt(t, start, n, r);
  QZ_FUZZ_CHECK(at2.size() <= t.size() + r.size());

  QZ_FUZZ_CHECK(text::bytesToText(t).find('\0') == std::string::npos);
  (void)text::numberToText(static_cast<long long>(number));
  (void)text::numberToText(static_cast<double>(number) / 7.0);
  return 0;
}
