// The whole two-byte table of GBK, checked against the table glibc's iconv
// reads (a fixture written from it): the POSIX build converts with iconv, the
// Windows build with code page 936, and both must give the same bytes.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/gbk.h"
#include "support/sim_server.h"

namespace qz::gbk {
namespace {

std::string Utf8(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    s.push_back(static_cast<char>(0xC0 | c >> 6));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    s.push_back(static_cast<char>(0xE0 | c >> 12));
    s.push_back(static_cast<char>(0x80 | (c >> 6 & 0x3F)));
    s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return s;
}

// Code point by pair (0: no character), read from the fixture's runs.
using Table = std::array<char32_t, 0x10000>;

std::unique_ptr<Table> ReadTable(size_t& characters) {
  auto table = std::make_unique<Table>();
  table->fill(0);
  characters = 0;
  std::ifstream in(test::FixturesDir() + "/gbk/two_byte_table.txt");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    unsigned pair = 0, codePoint = 0, count = 0;
    fields >> std::hex >> pair >> codePoint >> std::dec >> count;
    for (unsigned k = 0; k < count; ++k) (*table)[pair + k] = codePoint + k;
    characters += count;
  }
  return table;
}

// What a lone byte converts to when it cannot start a character with the byte after it.
std::string Lone(unsigned char b) {
  if (b < 0x80) return std::string(1, static_cast<char>(b));
  if (b == 0x80) return "\xE2\x82\xAC";  // the euro sign of GBK's single byte 0x80
  return "\xEF\xBF\xBD";
}

TEST(GbkTable, EveryPairConvertsAsIconvReadsIt) {
  size_t characters = 0;
  const auto table = ReadTable(characters);
  ASSERT_EQ(characters, 21791u) << "the fixture table is incomplete";
  size_t wrong = 0;
  for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
    for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
      const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      const char32_t c = (*table)[lead << 8 | trail];
      const std::string expected = c ? Utf8(c) : "\xEF\xBF\xBD" + Lone(static_cast<unsigned char>(trail));
      const std::string got = toUtf8(std::string_view(pair, 2));
      const bool character = IsCharacter(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail));
      if ((got != expected || character != (c != 0)) && ++wrong <= 10)
        ADD_FAILURE() << std::hex << "pair " << (lead << 8 | trail) << " reads as code point "
                      << static_cast<unsigned>(c);
      if (c && fromUtf8(expected) != std::string(pair, 2) && ++wrong <= 10)
        ADD_FAILURE() << std::hex << "code point " << static_cast<unsigned>(c) << " does not return to pair "
                      << (lead << 8 | trail);
    }
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(GbkTable, CharactersOutsideTheTableBecomeAQuestionMark) {
  size_t characters = 0;
  const auto table = ReadTable(characters);
  std::array<bool, 0x10000> inGbk{};
  for (unsigned pair = 0; pair < 0x10000; ++pair)
    if ((*table)[pair]) inGbk[(*table)[pair]] = true;
  size_t wrong = 0;
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if ((c >= 0xD800 && c <= 0xDFFF) || inGbk[c] || c == 0x20AC) continue;
    if (fromUtf8(Utf8(c)) != "?" && ++wrong <= 10)
      ADD_FAILURE() << std::hex << "code point " << static_cast<unsigned>(c) << " is not GBK";
  }
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(fromUtf8("\xE2\x82\xAC"), "\x80");
}

// Single bytes and broken UTF-8, with the bytes the iconv build gives.
TEST(GbkTable, BrokenInputAsTheIconvBuildReadsIt) {
  struct Case {
    std::string_view in;
    std::string_view out;
  };
  const Case toUtf8Cases[] = {
      {"\x80", "\xE2\x82\xAC"},
      {"\xFF", "\xEF\xBF\xBD"},
      {"\x81\x7F", "\xEF\xBF\xBD\x7F"},
      {"\x81\x2F", "\xEF\xBF\xBD/"},
      {"\xA1\xA1\xB0", "\xE3\x80\x80\xEF\xBF\xBD"},
      {"\xAA\xA1", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // a user-defined area iconv rejects
      {"\xA1\xAA\xA1\xA4", "\xE2\x80\x94\xC2\xB7"},
  };
  for (const Case& c : toUtf8Cases) EXPECT_EQ(toUtf8(c.in), c.out) << testing::PrintToString(c.in);
  const Case fromUtf8Cases[] = {
      {"\xC0\x80", "?"},              // overlong
      {"\xC1\x81z", "?z"},            // overlong "A"
      {"\xED\xA0\x80", "?"},          // a surrogate
      {"\xF4\x90\x80\x80", "?"},      // beyond U+10FFFF
      {"\xF8\x88\x80\x80\x80", "?"},  // five bytes: the first four count as one
      {"\xE4\xB8"
       "A",
       "A"},             // cut short: dropped
      {"\xE4\xB8", ""},  // cut short at the end
      {"\x80\xBF"
       "b",
       "b"},  // lone continuation bytes
      {"\xF3\xA0\x80\x81"
       "x",
       "x"},  // a tag character: nothing
      {"\xC2\x80", "?"},
      {"\xE2\x80\x94\xC2\xB7", "\xA1\xAA\xA1\xA4"},
  };
  for (const Case& c : fromUtf8Cases) EXPECT_EQ(fromUtf8(c.in), c.out) << testing::PrintToString(c.in);
}

}  // namespace
}  // namespace qz::gbk
