// GBK over the Windows code page 936, giving the same bytes as the iconv
// build on POSIX: file names, notices and saved pages must not depend on the
// system that wrote them.
//
// Code page 936 is read once into a table of the two-byte characters, then
// brought to iconv's GBK: the user-defined areas (mapped by Windows to the
// private use area, rejected by iconv) are left out. The single byte 0x80,
// the euro sign in both, is handled apart. Both directions then work from
// that one table, so a text survives the round trip exactly as on POSIX; a
// test holds the table against iconv's, pair by pair.

#include <windows.h>

#include <array>
#include <memory>

#include "platform/gbk.h"

namespace qz::gbk {

namespace {

constexpr char32_t kNone = 0;

struct Tables {
  std::array<char32_t, 0x10000> toUnicode{};    // by lead << 8 | trail
  std::array<unsigned short, 0x10000> toGbk{};  // by BMP code point; 0 when none
};

bool IsPrivateUse(char32_t c) { return c >= 0xE000 && c <= 0xF8FF; }

std::unique_ptr<Tables> BuildTables() {
  auto t = std::make_unique<Tables>();
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      wchar_t wide[2] = {};
      const int n = MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, pair, 2, wide, 2);
      if (n != 1 || wide[0] == 0xFFFD || IsPrivateUse(wide[0])) continue;
      t->toUnicode[lead << 8 | trail] = wide[0];
    }
  }
  // The reverse table is the inverse of the forward one (iconv's GBK gives
  // no two pairs the same character; should one appear, the first is kept).
  for (unsigned pair = 0x8140; pair <= 0xFEFE; ++pair) {
    const char32_t c = t->toUnicode[pair];
    if (c != kNone && c < 0x10000 && t->toGbk[c] == 0) t->toGbk[c] = static_cast<unsigned short>(pair);
  }
  return t;
}

const Tables& Table() {
  static const std::unique_ptr<Tables> tables = BuildTables();
  return *tables;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | c >> 6));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | c >> 12));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | c >> 18));
    out.push_back(static_cast<char>(0x80 | (c >> 12 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// The length a UTF-8 lead byte announces, as the POSIX build's rule for
// broken input reads it (0xF8 and above count as four).
size_t SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

// The code point of a whole sequence, or kNone when UTF-8 forbids it
// (overlong forms, surrogates, beyond U+10FFFF, lead bytes past 0xF4).
char32_t Decode(const unsigned char* s, size_t n) {
  char32_t c = 0;
  switch (n) {
    case 2:
      c = (s[0] & 0x1Fu) << 6 | (s[1] & 0x3Fu);
      return c >= 0x80 ? c : kNone;
    case 3:
      c = (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
      return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? c : kNone;
    default:
      if (s[0] > 0xF4) return kNone;
      c = (s[0] & 0x07u) << 18 | (s[1] & 0x3Fu) << 12 | (s[2] & 0x3Fu) << 6 | (s[3] & 0x3Fu);
      return c >= 0x10000 && c <= 0x10FFFF ? c : kNone;
  }
}

}  // namespace

std::string toUtf8(std::string_view gbk) {
  const Tables& t = Table();
  std::string out;
  out.reserve(gbk.size() * 3 / 2 + 8);
  for (size_t i = 0; i < gbk.size();) {
    const auto b = static_cast<unsigned char>(gbk[i]);
    if (b < 0x80) {
      out.push_back(static_cast<char>(b));
      ++i;
      continue;
    }
    if (b == 0x80) {  // iconv's GBK reads the single byte 0x80 as the euro sign
      AppendUtf8(out, 0x20AC);
      ++i;
      continue;
    }
    if (i + 1 < gbk.size()) {
      const char32_t c = t.toUnicode[b << 8 | static_cast<unsigned char>(gbk[i + 1])];
      if (c != kNone) {
        AppendUtf8(out, c);
        i += 2;
        continue;
      }
    }
    out.append("\xEF\xBF\xBD");  // one mark for the offending byte; go on after it
    ++i;
  }
  return out;
}

bool IsCharacter(unsigned char lead, unsigned char trail) { return Table().toUnicode[lead << 8 | trail] != kNone; }

namespace {

// UTF-8 to GBK as the iconv build converts it; `lost` is set when anything
// was dropped or replaced on the way (iconv's own silent dropping of tag
// characters is not counted, as there).
std::string Convert(std::string_view utf8, bool& lost) {
  const Tables& t = Table();
  std::string out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    if (s[i] < 0x80) {
      out.push_back(static_cast<char>(s[i]));
      ++i;
      continue;
    }
    const size_t n = SequenceLength(s[i]);
    bool whole = n > 1 && n <= utf8.size() - i;
    for (size_t k = 1; whole && k < n; ++k)
      if ((s[i + k] & 0xC0) != 0x80) whole = false;
    // A broken sequence is dropped a byte at a time.
    if (!whole) {
      lost = true;
      ++i;
      continue;
    }
    const char32_t c = Decode(s + i, n);
    i += n;
    if (c >= 0xE0000 && c <= 0xE007F) continue;  // tag characters: iconv writes nothing
    if (c == 0x20AC) {
      out.push_back('\x80');
    } else if (c != kNone && c < 0x10000 && t.toGbk[c] != 0) {
      out.push_back(static_cast<char>(t.toGbk[c] >> 8));
      out.push_back(static_cast<char>(t.toGbk[c] & 0xFF));
    } else {
      lost = true;
      out.push_back('?');  // a whole character GBK lacks, or a forbidden form
    }
  }
  return out;
}

}  // namespace

std::string fromUtf8(std::string_view utf8) {
  bool lost = false;
  return Convert(utf8, lost);
}

std::optional<std::string> fromUtf8Exact(std::string_view utf8) {
  bool lost = false;
  std::string out = Convert(utf8, lost);
  if (lost) return std::nullopt;
  return out;
}

bool isUtf8(std::string_view text) {
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  for (size_t i = 0; i < text.size();) {
    if (s[i] < 0x80) {
      ++i;
      continue;
    }
    const size_t n = SequenceLength(s[i]);
    if (n == 1 || n > text.size() - i) return false;  // a stray continuation byte, or cut short
    for (size_t k = 1; k < n; ++k)
      if ((s[i + k] & 0xC0) != 0x80) return false;
    if (Decode(s + i, n) == kNone) return false;  // overlong, a surrogate, or past U+10FFFF
    i += n;
  }
  return true;
}

}  // namespace qz::gbk
