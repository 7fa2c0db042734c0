// What a short-post or board download writes: the archive read back as it was
// written, the picture files' names, and pages that show the service's texts
// without ever running them.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "mood/kept_archive.h"
#include "mood/mood_archive.h"
#include "mood/mood_html.h"
#include "platform/gbk.h"

namespace qz::mood {
namespace {

// Builds a post with every part filled: text with a line break and a script tag, two pictures of
// which only the first has a saved file, a comment with a reply, a forward, a place and one video.
SavedMood FullPost() {
  SavedMood saved;
  MoodPost& p = saved.post;
  p.tid = "m5";
  // MonthOf gives this time the month 2012-05, as checked at the end of the page test.
  p.time = 1336179600;
  p.text = G("今天去爬山\n<script>alert(1)</script>");
  p.pictures = {"http://o/0.jpg", "http://o/1.jpg"};
  p.pictureTotal = 2;
  p.commentTotal = 1;
  p.comments = {
      MoodComment{"20001", "Bob", G("好美"), 1336183200, {MoodReply{"10001", G("小明"), G("谢谢"), 1336186800}}}};
  p.forward = Forward{"r77", "20003", G("老王"), G("原文")};
  p.place = G("黄山");
  p.device = "iPhone";
  saved.whole = true;
  // Saved file names run parallel to the pictures; the empty second name means the second picture
  // has no file, which the page test checks by the absence of m5_2.
  saved.files = {G("图片/m5_1.jpg"), ""};
  p.videos = {"http://v/0.mp4"};
  saved.videoFiles = {G("视频/m5_1.mp4")};
  return saved;
}

TEST(MoodArchiveTest, ReadsBackWhatItWrote) {
  MoodArchive archive;
  archive.qq = "10001";
  SavedMood lacking;
  lacking.post.tid = "m1";
  archive.posts = {FullPost(), lacking};
  const std::optional<MoodArchive> read = ReadMoodArchive(MoodArchiveJson(archive));
  ASSERT_TRUE(read);
  EXPECT_EQ(read->qq, "10001");
  ASSERT_EQ(read->posts.size(), 2u);
  const SavedMood& a = archive.posts[0];
  const SavedMood& b = read->posts[0];
  EXPECT_EQ(b.post.tid, a.post.tid);
  EXPECT_EQ(b.post.time, a.post.time);
  EXPECT_EQ(b.post.text, a.post.text);
  EXPECT_EQ(b.post.pictures, a.post.pictures);
  EXPECT_EQ(b.files, a.files);
  EXPECT_EQ(b.post.videos, a.post.videos);
  EXPECT_EQ(b.videoFiles, a.videoFiles);
  EXPECT_EQ(b.post.commentTotal, 1);
  ASSERT_EQ(b.post.comments.size(), 1u);
  EXPECT_EQ(b.post.comments[0].replies.at(0).content, G("谢谢"));
  ASSERT_TRUE(b.post.forward);
  EXPECT_EQ(b.post.forward->content, G("原文"));
  EXPECT_EQ(b.post.place, G("黄山"));
  EXPECT_TRUE(b.whole);
  EXPECT_FALSE(read->posts[1].whole);

  BoardArchive board;
  board.qq = "10001";
  board.note = G("欢迎<br>光临");
  BoardMessage message;
  message.id = "3";
  message.name = "Amy";
  message.html = G("来踩踩<br>");
  message.secret = true;
  message.replies = {BoardReply{"10001", G("小明"), G("欢迎"), 1}};
  board.messages = {message};
  const std::optional<BoardArchive> boardRead = ReadBoardArchive(BoardArchiveJson(board));
  ASSERT_TRUE(boardRead);
  ASSERT_EQ(boardRead->messages.size(), 1u);
  EXPECT_EQ(boardRead->note, board.note);
  EXPECT_EQ(boardRead->messages[0].html, board.messages[0].html);
  EXPECT_TRUE(boardRead->messages[0].secret);
  EXPECT_EQ(boardRead->messages[0].replies.at(0).content, G("欢迎"));
}

TEST(MoodArchiveTest, WhatIsNoArchiveOfThisKindIsRefused) {
  MoodArchive moods;
  moods.posts = {FullPost()};
  BoardArchive board;
  // Each text is refused: empty, not JSON, an array, a board archive, an unknown version, a post
  // without a tid, posts as an object rather than a list, and brackets nested 100000 deep.
  for (const std::string& text :
       {std::string(""), std::string("not json"), std::string("[1,2]"), BoardArchiveJson(board),
        std::string(R"({"schema":"qzdl-moods","version":2,"posts":[]})"),
        std::string(R"({"schema":"qzdl-moods","version":1,"posts":[{"text":"no id"}]})"),
        std::string(R"({"schema":"qzdl-moods","version":1,"posts":{}})"), std::string(100000, '[')})
    EXPECT_FALSE(ReadMoodArchive(text)) << text.substr(0, 60);
  // The kinds are told apart both ways: a mood archive is no board archive, just as the board
  // archive above is no mood archive.
  EXPECT_FALSE(ReadBoardArchive(MoodArchiveJson(moods)));
}

TEST(MoodArchiveTest, AnArchiveLargerThanAnyAnswerReadsBack) {
  // A space of many posts with their comments outgrows the bound of one
  // answer of the service; its archive must still read back, or every
  // re-run would fetch it all again and set the good copy aside.
  MoodArchive archive;
  archive.qq = "10001";
  for (int i = 0; i < 40; ++i) {
    SavedMood saved = FullPost();
    saved.post.tid = "t" + std::to_string(i);
    // Forty texts of 500000 bytes come to 20,000,000 bytes, above the 16 MiB (16,777,216 bytes)
    // the next assertion requires.
    saved.post.text = std::string(500000, 'x');
    archive.posts.push_back(std::move(saved));
  }
  const std::string json = MoodArchiveJson(archive);
  ASSERT_GT(json.size(), 16u << 20);
  const std::optional<MoodArchive> read = ReadMoodArchive(json);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->posts.size(), 40u);
  EXPECT_EQ(read->posts[39].post.text.size(), 500000u);
}

TEST(MoodPictureFileTest, EveryTidGetsItsOwnPlainName) {
  EXPECT_EQ(gbk::toUtf8(MoodPictureFile("b6a5c53b8b7d", 0)), "图片/b6a5c53b8b7d_1.jpg");
  // Tids that would come out alike, or that try to leave the folder: each
  // its own name, one folder level, no dot but the extension's.
  std::set<std::string> names;
  // Pairs that a character filter could merge ("a b", "a_b", "ab"; "a?b", "a?c"), separators and
  // dot names that could climb out of the folder, an empty tid, and two long tids differing only
  // in their last character.
  const char* tids[] = {"a b",
                        "a_b",
                        "ab",
                        "a/b",
                        "a\\b",
                        "..",
                        "../../x",
                        "",
                        "a?b",
                        "a?c",
                        "x-very-long-tid-0123456789012345678901234567890123456789012345678901234567890123456789A",
                        "x-very-long-tid-0123456789012345678901234567890123456789012345678901234567890123456789B"};
  for (const char* tid : tids) {
    const std::string name = MoodPictureFile(tid, 0);
    EXPECT_TRUE(names.insert(name).second) << tid << " -> " << name;
    const std::string file = name.substr(name.find('/') + 1);
    EXPECT_EQ(file.find_first_of("/\\"), std::string::npos) << tid;
    // The only dot must be the extension's, four bytes from the end for ".jpg".
    EXPECT_EQ(file.find('.'), file.size() - 4) << tid;
  }
  // The index counts from zero while the name counts from one: index 1 gives _2, as the video
  // check below shows.
  EXPECT_NE(MoodPictureFile("m4", 0), MoodPictureFile("m4", 1));
  EXPECT_EQ(gbk::toUtf8(MoodVideoFile("m4", 1)), "视频/m4_2.mp4");
  const std::string hostile = gbk::toUtf8(MoodVideoFile("../../x", 0));
  // No second '/' after the folder's, so the hostile tid stays one level deep.
  EXPECT_EQ(hostile.find('/', hostile.find('/') + 1), std::string::npos) << hostile;
}

TEST(MoodPagesTest, TheServicesTextsAreShownNeverRun) {
  const SavedMood post = FullPost();
  const std::string page = MoodMonthPage("10001", "2012-05", {&post});
  // No script tag survives; the post's script shows as escaped text and its newline as <br>.
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(page.find("今天去爬山<br>"), std::string::npos);
  EXPECT_NE(page.find("src=\"%E5%9B%BE%E7%89%87/m5_1.jpg\""), std::string::npos);
  EXPECT_NE(page.find("原文"), std::string::npos);
  // A picture with no file is not linked.
  EXPECT_EQ(page.find("m5_2"), std::string::npos);

  // Months are grouped under one heading per year, each linked to its page named by the month.
  const std::string index = MoodIndexPage("10001", {{"2012-05", 1}, {"2012-04", 2}, {"2011-12", 3}});
  EXPECT_NE(index.find("<h2>2012</h2>"), std::string::npos);
  EXPECT_NE(index.find("<h2>2011</h2>"), std::string::npos);
  EXPECT_NE(index.find("href=\"2011-12.html\""), std::string::npos);
  EXPECT_EQ(MonthOf(1336179600), "2012-05");
  // Time zero gives the month 0000-00, not a 1970 month.
  EXPECT_EQ(MonthOf(0), "0000-00");
}

TEST(MoodPagesTest, ABoardMessageKeepsItsTextAndLinesOnly) {
  struct Case {
    const char* html;
    const char* text;
  };
  // Line breaks and closing p and div tags become newlines; other tags are dropped, keeping only
  // the text between them; entities are decoded one level, so &amp;amp; becomes &amp;; an unknown
  // entity or lone & stays; an unclosed tag drops the rest.
  const Case cases[] = {
      {"你好", "你好"},
      {"第一行<br>第二行<BR/>第三行", "第一行\n第二行\n第三行"},
      {"<script>alert(1)</script>留言", "alert(1)留言"},
      {"<img src=x onerror=alert(1)>图", "图"},
      {"&lt;b&gt; &amp;amp; &quot;x&quot; a&nbsp;b", "<b> &amp; \"x\" a b"},
      {"<p>段</p><div>块</div>", "段\n块\n"},
      {"未闭合<a href=", "未闭合"},
      {"&unknown; & ", "&unknown; & "},
  };
  for (const Case& c : cases) EXPECT_EQ(gbk::toUtf8(TextOfMessageHtml(G(c.html))), c.text) << c.html;

  BoardArchive board;
  board.qq = "10001";
  BoardMessage hostile;
  hostile.id = "1";
  hostile.name = "\"><script>x</script>";
  hostile.html = G("<script>alert(1)</script>");
  board.messages = {hostile};
  // The page escapes the name too: its quotes and brackets come out as entities inside <b>, so
  // neither field can open a script.
  const std::string page = BoardHtmlPage(board);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  EXPECT_NE(page.find("<b>&quot;&gt;&lt;script&gt;x&lt;/script&gt;</b>"), std::string::npos);
}

}  // namespace
}  // namespace qz::mood
