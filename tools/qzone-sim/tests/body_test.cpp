/*
 * Checks Body, a byte sequence made of literal text, generated media bytes and noise, which can
 * have single bytes inserted and text appended. Each case builds the same bytes as a plain string.
 * size(), to_string() and chunked read() must all agree with that string. A read that runs past
 * the end must throw std::out_of_range.
 */
#include "body.h"
#include "media_bytes.h"

#include <gtest/gtest.h>

namespace qzsim {
namespace {

TEST(BodyTest, EditsLandAtTheirPositionInTextAndGeneratedParts) {
  // A picture: a JPEG whose bytes depend on its whole size, whichever piece is read.
  const std::string media = media_bytes("/m.jpg", 2000);
  // FF D8 is the JPEG start-of-image marker, so the generated bytes form a picture.
  ASSERT_EQ(media.substr(0, 2), "\xFF\xD8");
  struct Case {
    const char *name;
    Body body;
    std::string expected;
  };
  // Gives a fresh generated Body for each case, since every case is moved into the vector.
  auto generated = [] { return Body::generated("/m.jpg", 2000); };
  std::vector<Case> cases;
  cases.push_back({"text", Body::text("hello"), "hello"});
  cases.push_back({"generated", generated(), media});
  {
    std::string noise(2000, '\0');
    // Noise filled from offset 0 under the same name must equal Body::noise, even though the name
    // ends in .jpg.
    fill_noise_bytes("/m.jpg", 0, noise.data(), noise.size());
    cases.push_back({"noise under a picture's name", Body::noise("/m.jpg", 2000), noise});
  }
  {
    Body b = generated();
    // Inserting at 50 shifts the media byte at 50 and everything after it by one position.
    b.insert_byte(50, '\0');
    cases.push_back({"zero inside generated", std::move(b), media.substr(0, 50) + '\0' + media.substr(50)});
  }
  {
    Body b = Body::text("abcdef");
    b.insert_byte(0, 'X');
    // After 'X' the text is 7 bytes long, so offset 7 is its end and 'Y' is appended there.
    b.insert_byte(7, 'Y');
    b.append("\xB0");
    cases.push_back({"text at both ends", std::move(b), "XabcdefY\xB0"});
  }
  {
    Body b = generated();
    b.append("tail");
    b.insert_byte(2000, '!');  // between the generated part and the appended text
    // Offset 3 is counted after the earlier edits and lands inside the generated part.
    b.insert_byte(3, '\0');
    cases.push_back({"mixed", std::move(b), media.substr(0, 3) + '\0' + media.substr(3) + "!tail"});
  }
  {
    Body b;
    b.insert_byte(0, '\0');
    cases.push_back({"empty", std::move(b), std::string(1, '\0')});
  }
  for (const Case &c : cases) {
    EXPECT_EQ(c.body.size(), c.expected.size()) << c.name;
    // Compared with == inside EXPECT_TRUE so that a failure does not print kilobytes of binary.
    EXPECT_TRUE(c.body.to_string() == c.expected) << c.name;
    // Reading in small pieces crosses every segment boundary.
    std::string pieces;
    // Steps of 7 cut a 2001-byte body into 285 full pieces and a final piece of 6.
    for (std::uint64_t off = 0; off < c.body.size(); off += 7) {
      std::string piece(std::min<std::uint64_t>(7, c.body.size() - off), '\0');
      c.body.read(off, piece.data(), piece.size());
      pieces += piece;
    }
    EXPECT_TRUE(pieces == c.expected) << c.name;
  }
}

TEST(BodyTest, ReadingPastTheEndThrows) {
  const Body b = Body::text("abc");
  char buf[4];
  // Bytes 1 to 3 are asked for, but the last index of "abc" is 2.
  EXPECT_THROW(b.read(1, buf, 3), std::out_of_range);
}

}  // namespace
}  // namespace qzsim
