// The scans an answer goes through before the JSON parser: the nesting depth
// is bounded without recursing, and an escape of a lone surrogate is replaced
// so that one bad character does not lose the answer.

#include <gtest/gtest.h>

#include <string>

#include "blog/current_blog_readers.h"
#include "platform/gbk.h"
#include "session/answer_json.h"
#include "session/json_scan.h"

namespace qz {
namespace {

std::string Nested(size_t depth, char open = '[', char close = ']') {
  std::string text(depth, open);
  text.append(depth, close);
  return text;
}

TEST(JsonScanTest, NestingCountsBracketsOutsideStrings) {
  struct Case {
    const char* name;
    std::string json;
    size_t maxDepth;
    bool within;
  };
  const Case cases[] = {
      {"flat", R"({"a":1,"b":[1,2]})", 2, true},
      {"oneTooDeep", R"({"a":[[1]]})", 2, false},
      {"siblingsDoNotAdd", "[[],[],[],{}]", 2, true},
      {"objectsCountToo", Nested(3, '{', '}'), 2, false},
      {"bracketsInAString", R"(["[[[[{{{{"])", 1, true},
      // An escaped quote does not end the string: the brackets after it are text.
      {"escapedQuote", R"(["\"[[[[["])", 1, true},
      {"escapedBackslashEndsString", R"(["\\",[[1]]])", 2, false},
      {"unclosedCountsAsOpen", "[[[[", 3, false},
      {"strayClosersDoNotGoBelowZero", "]]]]][[", 2, true},
      {"atTheBound", Nested(512), 512, true},
      {"overTheBound", Nested(513), 512, false},
      {"hundredThousandDeep", Nested(100000), 512, false},
      {"empty", "", 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(NestingWithin(c.json, c.maxDepth), c.within) << c.name;
}

TEST(JsonScanTest, LoneSurrogatesBecomeTheReplacementCharacter) {
  struct Case {
    const char* name;
    const char* json;
    const char* mended;  // nullptr: nothing to mend
  };
  const Case cases[] = {
      {"lone high", R"(["a\ud800b"])", R"(["a\ufffdb"])"},
      {"lone low", R"(["\uDC00"])", R"(["\ufffd"])"},
      {"high at the end of the string", R"(["x\uD83D"])", R"(["x\ufffd"])"},
      {"high then a plain escape", R"(["\ud800\n"])", R"(["\ufffd\n"])"},
      {"two highs", R"(["\ud800\ud801\udc00"])", R"(["\ufffd\ud801\udc00"])"},
      {"low before high", R"(["\udc00\ud800"])", R"(["\ufffd\ufffd"])"},
      {"in a key", R"({"\ud800":1})", R"({"\ufffd":1})"},
      {"pair kept", R"(["\ud83d\ude00"])", nullptr},
      {"not a surrogate", R"(["\u4e2d\u0041"])", nullptr},
      // An escaped backslash followed by the letters: text, not an escape.
      {"escaped backslash", R"(["\\ud800"])", nullptr},
      // Outside a string it is no escape (and the parser will refuse it).
      {"outside strings", R"([1,\ud800])", nullptr},
      {"short escape", R"(["\ud8"])", nullptr},
  };
  for (const Case& c : cases) {
    std::string mended = "untouched";
    const bool changed = MendLoneSurrogates(c.json, mended);
    if (c.mended) {
      EXPECT_TRUE(changed) << c.name;
      EXPECT_EQ(mended, c.mended) << c.name;
    } else {
      EXPECT_FALSE(changed) << c.name;
      EXPECT_EQ(mended, "untouched") << c.name;
    }
  }
}

TEST(JsonScanTest, AnswersBeyondTheBoundsAreNoJson) {
  // A string just under the size bound parses; one byte over is refused
  // before any parsing.
  const auto stringOf = [](size_t bytes) { return "[\"" + std::string(bytes - 4, 'x') + "\"]"; };
  EXPECT_FALSE(ParseAnswerJson(stringOf(kMaxAnswerJsonBytes)).is_discarded());
  EXPECT_TRUE(ParseAnswerJson(stringOf(kMaxAnswerJsonBytes + 1)).is_discarded());
  EXPECT_FALSE(ParseAnswerJson(Nested(kMaxAnswerJsonDepth)).is_discarded());
  EXPECT_TRUE(ParseAnswerJson(Nested(kMaxAnswerJsonDepth + 1)).is_discarded());
  // The same inside a script callback, and in a GBK answer.
  EXPECT_TRUE(ParseAnswerJson("_Callback(" + Nested(100000) + ");").is_discarded());
  EXPECT_TRUE(ParseAnswerJson(G("[\"中\",") + Nested(kMaxAnswerJsonDepth) + "]").is_discarded());
}

TEST(JsonScanTest, AGbkTrailByteIsNoBackslash) {
  // 0x81 0x5C is one GBK character whose trail byte is '\\' in ASCII: read as
  // a backslash, it would hide the closing quote and take the brackets that
  // follow for text.
  ASSERT_TRUE(gbk::IsCharacter(0x81, 0x5C));
  const std::string answer = "[\"\x81\x5C\"," + Nested(kMaxAnswerJsonDepth) + "]";
  EXPECT_TRUE(ParseAnswerJson(answer).is_discarded());
}

TEST(JsonScanTest, ALoneSurrogateInOneTitleKeepsTheList) {
  const char* answer = R"({"code":0,"data":{"totalNum":3,"list":[{"blogId":1,"title":"好"},)"
                       R"({"blogId":2,"title":"坏\ud800了"},{"blogId":3,"title":"\ud83d\ude00"}]}})";
  bool ok = false;
  const auto rows = blog::ReadCurrentTitleList(answer, ok);
  ASSERT_TRUE(ok);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(gbk::toUtf8(rows[0].title), "好");
  // U+FFFD, like any character GBK lacks, becomes "?".
  EXPECT_EQ(gbk::toUtf8(rows[1].title), "坏?了");
  EXPECT_EQ(rows[1].blogId, "2");
  EXPECT_EQ(rows[2].title, "?");
}

TEST(JsonScanTest, ADeepCommentIsAFailedPageNotACrash) {
  for (const size_t depth : {kMaxAnswerJsonDepth + 1, size_t{100000}}) {
    const std::string answer = R"({"code":0,"data":{"comments":[{"id":1,"content":)" + Nested(depth) + "}]}}";
    bool ok = true;
    EXPECT_TRUE(blog::ReadCurrentComments(answer, ok).empty());
    EXPECT_FALSE(ok) << depth;
  }
  const std::string within = R"({"code":0,"data":{"comments":[{"id":1,"content":)" + Nested(100) + "}]}}";
  bool ok = false;
  EXPECT_EQ(blog::ReadCurrentComments(within, ok).size(), 1u);
  EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace qz
