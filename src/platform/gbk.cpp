/*
 * Converts text between GBK and UTF-8 through iconv, checks UTF-8 validity and tells whether a
 * byte pair is one GBK character. One template runs an iconv descriptor over the input, gathering
 * output through a 4096-byte buffer. Each public function passes it a callback that decides, at
 * each failing position, what to emit and how many bytes to skip; the callbacks either write a
 * replacement or set a flag the caller reads afterwards. IsCharacter instead converts every lead
 * and trail pair once into a bitset kept for the program's life.
 */
#include "platform/gbk.h"

#include <iconv.h>

#include <bitset>
#include <cerrno>
#include <memory>

namespace qz::gbk {

namespace {

// Runs one iconv conversion; `onBadByte` decides what an unconvertible input
// byte turns into before the conversion resumes after it.
template <typename OnBad>
std::string convert(const char* to, const char* from, std::string_view in, OnBad onBadByte) {
  std::string out;
  if (in.empty()) return out;
  iconv_t cd = iconv_open(to, from);
  // When the descriptor cannot be opened, the input bytes come back unchanged and no callback is
  // called.
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(in);
  out.reserve(in.size() * 3 / 2 + 8);
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buf[4096];
  while (srcLeft > 0) {
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buf, static_cast<size_t>(dst - buf));
    if (rc == static_cast<size_t>(-1)) {
      // E2BIG only means the buffer filled; its bytes were appended above, so iconv is called
      // again from the same position.
      if (errno == E2BIG) continue;
      // EILSEQ or EINVAL (a truncated sequence at the end): skip what cannot
      // be converted and go on.
      size_t skip = onBadByte(out, src, srcLeft);
      // The callback's count moves past the bad bytes; every callback here returns at least 1, so
      // the loop always advances.
      src += skip;
      srcLeft -= skip;
    }
  }
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  iconv_close(cd);
  return out;
}

// A lead byte such as 0xE4 announces 3 bytes; a continuation byte (0x80 to 0xBF) or ASCII counts
// as 1.
size_t utf8SequenceLength(unsigned char c) {
  if (c >= 0xF0) return 4;
  if (c >= 0xE0) return 3;
  if (c >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::string toUtf8(std::string_view gbk) {
  return convert("UTF-8", "GBK", gbk, [](std::string& out, const char*, size_t) {
    out.append("\xEF\xBF\xBD");
    return size_t{1};
  });
}

bool IsCharacter(unsigned char lead, unsigned char trail) {
  // Every pair is converted once, on first use, and remembered.
  using Table = std::bitset<0x10000>;
  static const std::unique_ptr<Table> characters = [] {
    auto table = std::make_unique<Table>();
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == reinterpret_cast<iconv_t>(-1)) return table;
    for (unsigned l = 0x81; l <= 0xFE; ++l) {
      for (unsigned t = 0x40; t <= 0xFE; ++t) {
        char in[2] = {static_cast<char>(l), static_cast<char>(t)};
        char out[8];
        char* src = in;
        char* dst = out;
        size_t srcLeft = sizeof in, dstLeft = sizeof out;
        // Resetting before each pair keeps any state left by the previous pair from affecting this
        // one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        // A pair counts only when both bytes were used up as one character.
        if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0)
          table->set(l << 8 | t);
      }
    }
    iconv_close(cd);
    return table;
  }();
  // Lead 0x81 with trail 0x40 reads bit 0x8140.
  return characters->test(static_cast<size_t>(lead) << 8 | trail);
}

std::string fromUtf8(std::string_view utf8) {
  return convert("GBK", "UTF-8", utf8, [](std::string& out, const char* src, size_t left) {
    const size_t n = utf8SequenceLength(static_cast<unsigned char>(*src));
    // A whole character that GBK lacks becomes "?"; a broken sequence is dropped.
    if (n > 1 && n <= left) {
      bool whole = true;
      for (size_t i = 1; i < n; ++i)
        if ((static_cast<unsigned char>(src[i]) & 0xC0) != 0x80) whole = false;
      if (whole) {
        out.push_back('?');
        return n;
      }
    }
    return size_t{1};
  });
}

std::optional<std::string> fromUtf8Exact(std::string_view utf8) {
  bool lost = false;
  // Any skipped byte, whether broken UTF-8 or a character GBK lacks, sets the flag.
  std::string out = convert("GBK", "UTF-8", utf8, [&lost](std::string&, const char*, size_t) {
    lost = true;
    return size_t{1};
  });
  if (lost) return std::nullopt;
  return out;
}

bool isUtf8(std::string_view text) {
  bool broken = false;
  // UTF-32LE can hold every code point, so only invalid UTF-8 makes the conversion fail.
  convert("UTF-32LE", "UTF-8", text, [&broken](std::string&, const char*, size_t) {
    broken = true;
    return size_t{1};
  });
  return !broken;
}

}  // namespace qz::gbk
