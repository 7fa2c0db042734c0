/*
 * Tests the account loader. parse_account is checked for its error messages, its normalised
 * comment fields and its generate block. load_accounts is checked reading a folder of .json files
 * into an AccountStore. Errors are matched by substring, so each case pins only the part of the
 * message that names the bad key or path. The last test loads the fixture accounts that the page
 * tests request.
 */
#include "account_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "support/temp_dir.h"

namespace qzsim {
namespace {

using nlohmann::json;

// Any other exception type propagates and fails the test.
std::string error_of(const json &doc) {
  try {
    parse_account(doc, "acc");
  } catch (const std::runtime_error &e) {
    return e.what();
  }
  // An accepted document yields "<accepted>", which no expected fragment contains, so the failure
  // message shows the acceptance.
  return "<accepted>";
}

TEST(AccountLoaderTest, RefusesAccountsThatWouldServeWrongPages) {
  struct Case {
    json doc;
    std::string message;  // part of the error
  };
  // Paths such as acc.posts[0] show that each error is prefixed with the name passed to
  // parse_account, followed by the index path inside the document.
  const Case cases[] = {
      {json::parse(R"({"nickname": "x"})"), "missing \"qq\""},
      {json::parse(R"({"qq": "1", "postz": []})"), "unknown key \"postz\""},
      {json::parse(R"({"qq": "1", "posts": [{"id": "1", "titel": "x"}]})"), "acc.posts[0]: unknown key \"titel\""},
      {json::parse(R"({"qq": "1 2"})"), "acc.qq"},
      {json::parse(R"({"qq": "1", "posts": [{"id": "a/b"}]})"), "acc.posts[0].id"},
      {json::parse(R"({"qq": "1", "posts": [{"id": "1"}, {"id": "1"}]})"), "two posts have the id 1"},
      {json::parse(R"({"qq": "1", "albums": [{"id": "a"}, {"id": "a"}]})"), "two albums have the id a"},
      {json::parse(R"({"qq": "1", "moods": [{"tid": "m"}, {"tid": "m"}]})"), "two moods have the tid m"},
      {json::parse(R"({"qq": "1", "moods": [{"tid": "m", "comments": [{"replies": [{"nmae": "x"}]}]}]})"),
       "acc.moods[0].comments[0].replies[0]: unknown key \"nmae\""},
      {json::parse(R"({"qq": "1", "moods": [{"tid": "m", "pictures": 1001}]})"), "too large"},
      {json::parse(R"({"qq": "1", "board": [{"id": "1"}, {"id": "1"}]})"), "two board messages have the id 1"},
      {json::parse(R"({"qq": "1", "board": [{"id": "1", "replies": [{"uin": 1, "text": "x"}]}]})"),
       "unknown key \"text\""},
      {json::parse(R"({"qq": "1", "nickname": "\ud83d\ude00"})"), "acc.nickname"},
      {json::parse(R"({"qq": "1", "posts": [{"id": "1", "pictures": [{"bytes": -1}]}]})"), "bytes"},
      {json::parse(R"({"qq": "1", "posts": [{"id": "1", "videos": [{"ext": "f.v"}]}]})"), "ext"},
      {json::parse(R"({"qq": "1", "posts": [{"id": "1", "comments": [{"reply": {"when": 1}}]}]})"),
       "unknown key \"when\""},
      {json::parse(R"({"qq": "1", "generate": {"post": 3}})"), "unknown key \"post\""},
      {json::parse(R"({"qq": "1", "posts": {}})"), "expected a list"},
  };
  for (const Case &c : cases) {
    const std::string error = error_of(c.doc);
    // Printing the document with the actual error shows which case broke.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.doc.dump() << " gave: " << error;
  }
}

TEST(AccountLoaderTest, CommentsKeepTheServicesKeyOrderAndValueForms) {
  // qq and the post id are given as JSON numbers and must come out as strings.
  const Account a = parse_account(json::parse(R"({"qq": 7, "posts": [{"id": 9, "comments": [
      {"uin": 20001, "nick": "Bob", "content": "好"},
      {"replyid": "x", "reply": {"replycontent": "谢谢", "replyuin": 7}}]}]})"),
                                  "acc");
  EXPECT_EQ(a.qq, "7");
  const auto &comments = a.posts.at(0).comments;
  ASSERT_EQ(comments.size(), 2u);
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // Fields come out in a fixed order with defaults filled in. Text values keep their JSON quotes
  // and numbers do not. The first comment has no replyid and gets 1.
  EXPECT_EQ(comments[0].fields, (Fields{{"replyid", "1"},
                                        {"uin", "20001"},
                                        {"nick", "\"Bob\""},
                                        {"time", "\"\""},
                                        {"content", "\"好\""},
                                        {"ismy", "0"}}));
  // A reply object appends four reply fields after ismy. The replyid "x" given as text stays a
  // quoted string.
  EXPECT_EQ(comments[1].fields, (Fields{{"replyid", "\"x\""},
                                        {"uin", "0"},
                                        {"nick", "\"\""},
                                        {"time", "\"\""},
                                        {"content", "\"\""},
                                        {"ismy", "0"},
                                        {"replytime", "\"\""},
                                        {"replycontent", "\"谢谢\""},
                                        {"replynick", "\"\""},
                                        {"replyuin", "7"}}));
}

TEST(AccountLoaderTest, GenerateAppendsCountedPostsAndAlbums) {
  const Account a = parse_account(json::parse(R"({"qq": "1", "posts": [{"id": "5"}], "albums": [{"id": "own"}],
      "generate": {"posts": 40, "pictures_per_post": 3, "picture_bytes": 11, "videos_per_post": 2,
                   "comments_per_post": 16, "albums": 4, "photos_per_album": 25, "photo_bytes": 13}})"),
                                  "acc");
  // Generated items are appended after the written ones: 1 + 40 = 41 posts and 1 + 4 = 5 albums.
  ASSERT_EQ(a.posts.size(), 41u);
  ASSERT_EQ(a.albums.size(), 5u);
  EXPECT_EQ(a.posts[0].id, "5");
  EXPECT_EQ(a.albums[0].id, "own");
  std::set<std::string> ids, categories;
  for (std::size_t i = 1; i < a.posts.size(); ++i) {
    const Post &p = a.posts[i];
    ids.insert(p.id);
    categories.insert(p.category);
    EXPECT_EQ(p.pictures.size(), 3u);
    EXPECT_EQ(p.pictures[2].bytes, 11u);
    EXPECT_EQ(p.videos.size(), 2u);
    EXPECT_EQ(p.comments.size(), 16u);
    // Dates have the form "YYYY-MM-DD HH:MM", which is 16 characters.
    EXPECT_EQ(p.date.size(), 16u) << p.date;
  }
  EXPECT_EQ(ids.size(), 40u);
  // The 40 generated posts cover exactly five distinct categories.
  EXPECT_EQ(categories.size(), 5u);
  // Index 0 is the written post, so index 32 is the 32nd generated one. Its date rolls from
  // January over to February 1.
  EXPECT_EQ(a.posts[32].date, "2011-02-01 08:30");  // the 32nd generated post: January has 31 days
  for (std::size_t i = 1; i < a.albums.size(); ++i) {
    EXPECT_EQ(a.albums[i].photos.size(), 25u);
    EXPECT_EQ(a.albums[i].photos[24].bytes, 13u);
  }
}

TEST(AccountLoaderTest, MoodsAndBoardWithTheirRepliesAndGeneratedOnesBehind) {
  const Account a = parse_account(json::parse(R"({"qq": "1",
    "moods": [{"tid": "m1", "time": "2012-01-01 05:00", "content": "c", "secret": 1, "pictures": 12,
               "rt_tid": "r", "rt_uin": 7, "comments": [{"uin": 2, "name": "n", "replies": [{"uin": 1}]}]}],
    "board": [{"id": "b1", "uin": "3", "content": "hi", "replies": [{"uin": 1, "content": "yo"}]}],
    "generate": {"moods": 2, "board_messages": 3}})"),
                                  "acc");
  // One written mood plus two generated ones.
  ASSERT_EQ(a.moods.size(), 3u);
  EXPECT_TRUE(a.moods[0].secret);
  EXPECT_EQ(a.moods[0].pictures, 12u);
  EXPECT_EQ(a.moods[0].rt_uin, "7");
  ASSERT_EQ(a.moods[0].comments.size(), 1u);
  EXPECT_EQ(a.moods[0].comments[0].remark.uin, "2");
  ASSERT_EQ(a.moods[0].comments[0].replies.size(), 1u);
  // Generated ones newest first, behind the written ones.
  EXPECT_EQ(a.moods[1].tid, "genmood2");
  EXPECT_EQ(a.moods[2].tid, "genmood1");
  ASSERT_EQ(a.board.size(), 4u);
  EXPECT_EQ(a.board[0].replies.at(0).content, "yo");
  // Generated board messages also run newest first, so the first of the three has id "3".
  EXPECT_EQ(a.board[1].id, "3");
}

TEST(AccountLoaderTest, FolderLoadsEveryJsonFileAndRefusesASharedQqNumber) {
  namespace fs = std::filesystem;
  const qz::test::TempDir temp("qzone-sim-loader");
  const fs::path dir = temp.path();
  std::ofstream(dir / "a.json") << R"({"qq": "1"})";
  std::ofstream(dir / "b.json") << R"({"qq": "2"})";
  // A non-JSON file in the folder must be ignored, which the count of 2 below checks.
  std::ofstream(dir / "notes.txt") << "not an account";
  const AccountStore store = load_accounts({dir});
  EXPECT_EQ(store.by_qq.size(), 2u);
  EXPECT_NE(store.find("2"), nullptr);
  EXPECT_EQ(store.find("3"), nullptr);

  // c.json repeats qq 1 from a.json, so loading the folder must throw.
  std::ofstream(dir / "c.json") << R"({"qq": "1"})";
  EXPECT_THROW(load_accounts({dir}), std::runtime_error);
  // Truncated JSON must be refused with an error that names the file.
  std::ofstream(dir / "c.json") << R"({"qq": )";
  try {
    load_accounts({dir});
    ADD_FAILURE() << "broken JSON was accepted";
  } catch (const std::runtime_error &e) {
    EXPECT_NE(std::string(e.what()).find("c.json"), std::string::npos) << e.what();
  }
}

TEST(AccountLoaderTest, EveryFixtureAccountLoads) {
  // The counts of 200 posts and 1000 photos checked below are the ones the large-listing page
  // tests depend on.
  const AccountStore store = load_accounts({std::filesystem::path(QZDL_FIXTURES_DIR) / "accounts"});
  for (const char *qq : {"10001", "20000", "20014", "20015", "20016", "30001", "40001", "40002"})
    EXPECT_NE(store.find(qq), nullptr) << qq;
  EXPECT_EQ(store.find("40001")->posts.size(), 200u);
  EXPECT_EQ(store.find("40002")->albums.at(0).photos.size(), 1000u);
}

}  // namespace
}  // namespace qzsim
