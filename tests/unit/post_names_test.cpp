// The names of the post pages: chosen over the list in the order of its
// numbers and over the root's record, so that no post takes a page another
// post has, and a post whose name meets none keeps the name its number gives.

#include "blog/post_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/host_path.h"
#include "record/backup_record.h"
#include "support/temp_dir.h"

namespace qz::blog {
namespace {

struct Row {
  const char* number;
  const char* title;
  const char* id;
};

// A post an earlier run saved, its page in category 杂 named by `title` and
// `number`; `there`: the page is still on disk.
struct Saved {
  const char* id;
  const char* title;
  const char* number;
  bool there;
};

struct NamesCase {
  const char* name;
  std::vector<Saved> saved;
  std::vector<Row> rows;                      // in the order the list shows them
  std::map<std::string, std::string> suffix;  // blog id -> suffix; the others none
};

void PrintTo(const NamesCase& c, std::ostream* os) { *os << c.name; }

class PostNamesTest : public ::testing::TestWithParam<NamesCase> {};

TEST_P(PostNamesTest, EachPostGetsAPageNoOtherPostHas) {
  const NamesCase& c = GetParam();
  test::TempDir dir;
  const std::string root = gbk::fromUtf8(dir.path());
  std::filesystem::create_directories(host::PathFromUtf8(dir.path() + "/杂"));
  std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
  ASSERT_TRUE(record);
  for (const Saved& s : c.saved) {
    const std::string page = PostPagePath(root, G("杂"), G(s.title), s.number);
    ASSERT_TRUE(files::WriteFile(page, "page"));
    record->NotePostPage(page, {s.id, s.number, G(s.title), G("杂"), "2010-01-01 10:00", {}});
    if (!s.there) {
      ASSERT_TRUE(files::DeleteFile(page));
    }
  }
  ReportList list({{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"发表日期", 150}, {"日志ID", 100}});
  for (const Row& row : c.rows) {
    const int r = list.AppendRow();
    for (const auto& [column, text] : {std::pair{0, row.number}, {1, row.title}, {2, "杂"}, {4, row.id}})
      list.SetCell(r, column, G(text));
  }

  const PostNames names = PostNames::Choose(list, record.get());
  for (const Row& row : c.rows) {
    const auto expected = c.suffix.find(row.id);
    EXPECT_EQ(names.Suffix(row.id), expected == c.suffix.end() ? "" : expected->second) << row.id;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PostNamesTest,
    ::testing::Values(
        NamesCase{"NamesThatDoNotMeet", {}, {{"1", "无题", "a"}, {"2", "无题", "b"}, {"3", "无题", "c"}}, {}},
        NamesCase{"ANumberMeetsTheDigitsOfATitle", {}, {{"1", "旅行1", "a"}, {"11", "旅行", "b"}}, {{"b", " (2)"}}},
        // The first in the numbering keeps the name, whatever the order shown.
        NamesCase{"TheListShownInAnotherOrder", {}, {{"11", "旅行", "b"}, {"1", "旅行1", "a"}}, {{"b", " (2)"}}},
        NamesCase{"TheNextNumberWhenTheFirstIsTaken",
                  {{"x", "旅行", "11 (2)", true}},
                  {{"1", "旅行1", "a"}, {"11", "旅行", "b"}},
                  {{"b", " (3)"}}},
        NamesCase{"APostNoLongerListedKeepsItsPage", {{"x", "无题", "1", true}}, {{"1", "无题", "b"}}, {{"b", " (2)"}}},
        NamesCase{"APageRemovedSinceIsFree", {{"x", "无题", "1", false}}, {{"1", "无题", "b"}}, {}},
        // A listed post gets its page under its number now; the page it had
        // under its old number is no one's to keep.
        NamesCase{
            "APostListedUnderAnotherNumber", {{"b", "无题", "1", true}}, {{"1", "无题", "c"}, {"2", "无题", "b"}}, {}},
        NamesCase{"APostListedTwiceHasOnePage", {}, {{"1", "无题", "a"}, {"1", "无题", "a"}}, {}}),
    [](const ::testing::TestParamInfo<NamesCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qz::blog
