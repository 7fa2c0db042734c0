// The two escaping rules byte by byte (a request line's and a generated
// page's link), decoding, and the path of an address.

#include "web/url.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/gbk.h"

namespace qz {
namespace {

// Every byte 0..255 alone, and whether `escape` wrote it as %XX.
std::string EscapedBytes(std::string (*escape)(std::string_view)) {
  // Returns, in ascending byte order, each single byte that `escape` changed, and checks that
  // every such byte came out as exactly "%" and two uppercase hex digits. For example, byte 32
  // must give "%20", so a byte escaped any other way fails here.
  std::string escaped;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    const std::string out = escape(one);
    if (out == one) continue;
    char expected[4];
    // "%%%02X" writes a literal percent sign and then two uppercase hex digits. The buffer of 4
    // holds those three characters and the terminator.
    std::snprintf(expected, sizeof expected, "%%%02X", b);
    EXPECT_EQ(out, expected) << "byte " << b;
    escaped += one;
  }
  return escaped;
}

TEST(EscapeUrlBytes, EscapesWhatARequestLineCannotCarry) {
  std::string expected;
  for (int b = 0; b <= 0x20; ++b) expected += static_cast<char>(b);
  for (char c : std::string_view("\"<>\\^`{|}")) expected += c;
  for (int b = 0x7F; b < 256; ++b) expected += static_cast<char>(b);
  // The bytes are compared as unsigned because EscapedBytes walks 0..255 in that order. Where char
  // is signed, a plain comparison would put 0x7F..0xFF ahead of the control bytes.
  std::sort(expected.begin(), expected.end(),
            [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
  EXPECT_EQ(EscapedBytes(&EscapeUrlBytes), expected);

  struct Case {
    std::string url, escaped;
  } cases[] = {
      {"http://h/a b?x=1&y=%41#f", "http://h/a%20b?x=1&y=%41#f"},
      {"http://h/" + G("视频") + ".mp4", "http://h/%CA%D3%C6%B5.mp4"},
      {"http://h/{a}|<b>\t", "http://h/%7Ba%7D%7C%3Cb%3E%09"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeUrlBytes(c.url), c.escaped) << c.url;
}

TEST(EscapeLinkBytes, EscapesOnlyWhatEndsOrRedirectsALink) {
  // The string is in ascending byte order (space, '#', '%', '&') because EscapedBytes reports the
  // escaped bytes that way. Every other byte, backslashes and high GBK bytes included, passes
  // through unchanged.
  EXPECT_EQ(EscapedBytes(&EscapeLinkBytes), " #%&");
  struct Case {
    std::string link, escaped;
  } cases[] = {
      {G("随笔\\春 天1.html"), G("随笔\\春%20天1.html")},
      {"C# 100%&amp;.html", "C%23%20100%25%26amp;.html"},
      // A GBK character whose second byte is an ASCII letter stays whole.
      {"\x81"
       "A"
       "\xFE\x40",
       "\x81"
       "A"
       "\xFE\x40"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeLinkBytes(c.link), c.escaped) << c.link;
}

TEST(PercentDecode, DecodesTwoHexDigitsAndKeepsTheRest) {
  struct Case {
    std::string text, decoded;
  } cases[] = {
      {"%E8%A7%86%e9%a2%91.mp4", "\xE8\xA7\x86\xE9\xA2\x91.mp4"},
      {"a%20b", "a b"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%4G%zz%", "%4G%zz%"},
      {"%2541", "%41"},  // once, not twice
      {"%41", "A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PercentDecode(c.text), c.decoded) << c.text;
  // This is a round trip over every byte: what EscapeUrlBytes turns into %XX, PercentDecode must
  // turn back, and bytes left alone pass through both unchanged.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(PercentDecode(EscapeUrlBytes(one)), one) << "byte " << b;
  }
}

TEST(UrlPath, IsThePathWithoutHostQueryAndFragment) {
  struct Case {
    std::string url, path;
  } cases[] = {
      {"http://h:80/a/b.mp4?x=/c#d", "/a/b.mp4"},
      {"https://h/a#b?c", "/a"},
      {"http://h", ""},
      {"/a/b", ""},
  };
  // Neither a bare host nor an address without scheme and host has a path, so both cases give an
  // empty string rather than the whole text.
  for (const auto& c : cases) EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
}

}  // namespace
}  // namespace qz
