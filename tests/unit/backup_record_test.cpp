// The record a download root keeps: rows believed only while their files are
// unchanged, a damaged or planted record never trusted or followed, and the
// plan of what a re-run fetches.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "record/backup_record.h"
#include "record/media_plan.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(host::PathFromUtf8(path), std::ios::binary | std::ios::trunc) << bytes;
}

std::string RecordFile(const std::string& root) { return root + "/.qzdl/record.sqlite"; }

TEST(BackupRecordTest, AWholeFileIsHeldUntilItChanges) {
  TempDir dir;
  const std::string root = dir.path(), file = root + "/a.jpg", other = root + "/b.jpg";
  Write(file, "picture bytes");
  {
    std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
    ASSERT_TRUE(record);
    record->NoteWhole(file, item_kind::kPicture, "http://h/a", "http://h/a");
    EXPECT_TRUE(record->HoldsWhole(file, "http://h/a"));
    EXPECT_FALSE(record->HoldsWhole(file, "http://h/other")) << "another address is another picture";
    EXPECT_FALSE(record->HoldsWhole(other, "http://h/a")) << "no row for that file";
  }
  // The rows outlive the run that wrote them.
  std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->HoldsWhole(file, "http://h/a"));
  const std::optional<std::string> copy = record->WholeCopyOf("http://h/a");
  ASSERT_TRUE(copy);
  EXPECT_EQ(files::HostPath(*copy), file);
  EXPECT_FALSE(record->MarkedFailed(file));

  // Cut short by hand, replaced, removed: no longer held, no copy to take.
  Write(file, "picture");
  EXPECT_FALSE(record->HoldsWhole(file, "http://h/a"));
  EXPECT_EQ(record->WholeCopyOf("http://h/a"), std::nullopt);
  fs::remove(host::PathFromUtf8(file));
  EXPECT_FALSE(record->HoldsWhole(file, "http://h/a"));

  // A failed try is marked, and a later whole one clears the mark.
  record->NoteFailed(other, item_kind::kPhoto, "http://h/b", "http://h/b");
  EXPECT_TRUE(record->MarkedFailed(other));
  EXPECT_FALSE(record->HoldsWhole(other, "http://h/b"));
  Write(other, "photo");
  record->NoteWhole(other, item_kind::kPhoto, "http://h/b", "http://h/b");
  EXPECT_FALSE(record->MarkedFailed(other));
  EXPECT_TRUE(record->HoldsWhole(other, "http://h/b"));
  // A path outside the root is none of its business.
  EXPECT_FALSE(record->Covers(root + "x/a.jpg"));
  EXPECT_FALSE(record->Covers(root));
  EXPECT_TRUE(record->Covers(root + "\\c\\d.jpg"));
}

TEST(BackupRecordTest, ALinkAtTheRecordIsNeverFollowed) {
  TempDir dir;
  const std::string outside = dir.path() + "/outside", root = dir.path() + "/root";
  fs::create_directories(host::PathFromUtf8(outside));
  fs::create_directories(host::PathFromUtf8(root));
  std::error_code ec;
  // The record's folder as a link, then its database file as one.
  fs::create_directory_symlink(host::PathFromUtf8(outside), host::PathFromUtf8(root + "/.qzdl"), ec);
  if (ec) GTEST_SKIP() << "no symbolic links here";
  EXPECT_EQ(BackupRecord::Open(root), nullptr);
  fs::remove(host::PathFromUtf8(root + "/.qzdl"));
  fs::create_directories(host::PathFromUtf8(root + "/.qzdl"));
  Write(outside + "/db", "theirs");
  fs::create_symlink(host::PathFromUtf8(outside + "/db"), host::PathFromUtf8(RecordFile(root)));
  EXPECT_EQ(BackupRecord::Open(root), nullptr);
  fs::remove(host::PathFromUtf8(RecordFile(root)));
  fs::create_symlink(host::PathFromUtf8(outside + "/db"), host::PathFromUtf8(RecordFile(root) + "-journal"));
  EXPECT_EQ(BackupRecord::Open(root), nullptr);
  // Nothing was written outside.
  std::ifstream in(host::PathFromUtf8(outside + "/db"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "theirs");
  EXPECT_EQ(std::distance(fs::directory_iterator(host::PathFromUtf8(outside)), fs::directory_iterator()), 1);
}

TEST(BackupRecordTest, ADamagedRecordIsSetAsideAndStartedAfresh) {
  TempDir dir;
  const std::string root = dir.path();
  fs::create_directories(host::PathFromUtf8(root + "/.qzdl"));
  std::string garbage(4096, '\x5a');
  Write(RecordFile(root), garbage);
  std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
  ASSERT_TRUE(record);
  Write(root + "/a.jpg", "x");
  record->NoteWhole(root + "/a.jpg", item_kind::kPhoto, "u", "u");
  EXPECT_TRUE(record->HoldsWhole(root + "/a.jpg", "u"));
  std::ifstream in(host::PathFromUtf8(RecordFile(root) + ".damaged"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

TEST(BackupRecordTest, ARecordInUseIsNeitherSetAsideNorShared) {
  TempDir dir;
  const std::string root = dir.path();
  std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
  ASSERT_TRUE(record);
  Write(root + "/a.jpg", "x");
  record->NoteWhole(root + "/a.jpg", item_kind::kPhoto, "u", "u");
  record->Commit();
  // A second opening of the same root (the one of another process would be
  // refused alike) gets none, and the first keeps its rows.
  EXPECT_EQ(BackupRecord::Open(root), nullptr);
  EXPECT_FALSE(fs::exists(host::PathFromUtf8(RecordFile(root) + ".damaged")));
  EXPECT_TRUE(record->HoldsWhole(root + "/a.jpg", "u"));
  RecordBook book;
  book.Open(root);
  EXPECT_EQ(book.For(root + "/a.jpg"), nullptr);
}

// What a re-run fetches, by mode and by what the record says of each file.
TEST(MediaPlanTest, FetchesWhatTheRecordDoesNotHold) {
  TempDir dir;
  const std::string root = dir.path();
  const std::string held = root + "/held.jpg", moved = root + "/moved.jpg", failed = root + "/failed.jpg",
                    fresh = root + "/fresh.jpg", twice = root + "/twice.jpg";
  Write(held, "h");
  Write(failed, "f-partial");
  RecordBook records;
  records.Open(root);
  ASSERT_TRUE(records.For(held));
  records.For(held)->NoteWhole(held, item_kind::kPicture, "u/h", "u/h");
  records.For(failed)->NoteFailed(failed, item_kind::kPicture, "u/f", "u/f");
  const std::vector<MediaItem> items = {
      {"u/h", held},          // held where it is
      {"u/h", moved},         // the same address under a new name: copied from the held file
      {"u/f", failed},        // failed last time
      {"u/n", fresh},         // never seen
      {std::nullopt, twice},  // nothing to request
  };
  struct Case {
    MediaFetch mode;
    std::vector<std::optional<std::string>> urls;
    std::vector<bool> held, leftAlone;
    size_t copies;
  };
  const Case cases[] = {
      {MediaFetch::Incremental, {std::nullopt, "u/h", "u/f", "u/n", std::nullopt}, {1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 1},
      {MediaFetch::Full, {"u/h", "u/h", "u/f", "u/n", std::nullopt}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, 0},
      {MediaFetch::RetryFailed,
       {std::nullopt, std::nullopt, "u/f", std::nullopt, std::nullopt},
       {0, 0, 0, 0, 0},
       {1, 1, 0, 1, 1},
       0},
  };
  for (const Case& c : cases) {
    const MediaPlan plan = PlanMediaFetch(records, c.mode, items);
    EXPECT_EQ(plan.urls, c.urls) << static_cast<int>(c.mode);
    EXPECT_EQ(plan.held, c.held) << static_cast<int>(c.mode);
    EXPECT_EQ(plan.leftAlone, c.leftAlone) << static_cast<int>(c.mode);
    EXPECT_EQ(plan.wholeCopies.size(), c.copies) << static_cast<int>(c.mode);
    if (c.copies) {
      EXPECT_EQ(files::HostPath(plan.wholeCopies.at("u/h")), held);
    }
  }
  // A root without a record fetches everything, as before.
  RecordBook none;
  EXPECT_EQ(PlanMediaFetch(none, MediaFetch::Incremental, items).urls,
            (std::vector<std::optional<std::string>>{"u/h", "u/h", "u/f", "u/n", std::nullopt}));
}

}  // namespace
}  // namespace qz::test
