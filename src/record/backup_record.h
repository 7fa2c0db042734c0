#pragma once
// The record a download root keeps of what it holds: one row per saved file
// (its path below the root, what kind of item it is, the service's own id for
// the item, the address its bytes came from, its size, time and hash, when it
// was saved and whether it came whole), in an SQLite database at
// ROOT\.qzdl\record.sqlite.
//
// The record only ever saves work, never decides what is lost: a row is
// believed only while the file it names still has the stamp (size and time)
// recorded with it, so a file changed, cut short or removed by hand, a row a
// killed run never committed, or a root from a run that kept no record all
// read as "not held" and are fetched again as before. A record that cannot be
// opened or written (a link in its place, no room, a damaged file) leaves
// the run working without one.
//
// Rows are written after the file is in place and committed in batches (and
// when the record closes): a run killed in between loses at most the rows of
// its last batch, whose files the next run then fetches again.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>
#include <string>
#include <string_view>

#include "platform/file_stamp.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qz {

// The kinds of saved files the record knows.
namespace item_kind {
inline constexpr std::string_view kPicture = "picture";
inline constexpr std::string_view kPhoto = "photo";
inline constexpr std::string_view kVideo = "video";
inline constexpr std::string_view kMoodPicture = "mood-picture";
inline constexpr std::string_view kMoodVideo = "mood-video";
}  // namespace item_kind

// A post whose page a run saved whole, as the list showed it then (GBK),
// and that page below the root (filled when read from the record).
struct RecordedPost {
  std::string blogId, number, title, category, date;
  std::string page;
};

// The record's folder below a download root (hidden on the systems that
// hide a leading dot) and its database file.
inline constexpr std::string_view kRecordFolder = ".qzdl";
inline constexpr std::string_view kRecordFile = "record.sqlite";

class BackupRecord {
 public:
  // Opens the record of `gbkRoot`, a download root this run holds, making
  // it when there is none. nullptr when there can be none: the record's
  // folder or file is a link (never followed), or the file cannot be made or
  // read as a record even after a damaged one was set aside.
  static std::unique_ptr<BackupRecord> Open(std::string_view gbkRoot);
  ~BackupRecord();  // commits what is pending
  BackupRecord(const BackupRecord&) = delete;
  BackupRecord& operator=(const BackupRecord&) = delete;

  const std::string& root() const { return root_; }
  // Whether `gbkPath` lies below this record's root.
  bool Covers(std::string_view gbkPath) const;

  // Whether `gbkPath` holds the whole bytes of `source` a run saved there,
  // unchanged since (same stamp).
  bool HoldsWhole(std::string_view gbkPath, std::string_view source);
  // Some file below the root that holds the whole bytes of `source`,
  // unchanged since it was saved (its GBK path).
  std::optional<std::string> WholeCopyOf(std::string_view source);
  // Whether the last try to save `gbkPath` failed.
  bool MarkedFailed(std::string_view gbkPath);
  // The kind of item the record has at `gbkPath` (whole or failed).
  std::optional<std::string> KindAt(std::string_view gbkPath);
  // The address the record has for `gbkPath` (whole or failed).
  std::optional<std::string> SourceAt(std::string_view gbkPath);

  // The file `gbkPath` now holds the whole bytes of `source`: its stamp and
  // hash are taken now (after any time was set on it).
  void NoteWhole(std::string_view gbkPath, std::string_view kind, std::string_view item, std::string_view source);
  // `source` did not come whole for `gbkPath` (whatever stands there is
  // kept, or is the broken body). A retry of failed items fetches it again.
  void NoteFailed(std::string_view gbkPath, std::string_view kind, std::string_view item, std::string_view source);

  // The page `gbkPath` now holds the whole post `post`. A page belongs to
  // one post: another post recorded at that path loses its entry (its page
  // was written over).
  void NotePostPage(std::string_view gbkPath, const RecordedPost& post);
  // The posts recorded with a page that are not among `listedIds` and whose
  // page is still there, newest first, each with its page.
  std::vector<RecordedPost> PostsBesides(const std::set<std::string>& listedIds);

  // Writes the pending rows now.
  void Commit();

 private:
  BackupRecord(std::string root, sqlite3* db);
  bool Prepare();
  std::optional<std::string> Relative(std::string_view gbkPath) const;
  // The row of `gbkPath`: the stamp its file had when saved whole.
  struct Row {
    std::string kind, source;
    bool whole = false;
    std::optional<files::FileStamp> stamp;
  };
  std::optional<Row> Find(std::string_view gbkPath);
  void Write(std::string_view gbkPath, std::string_view kind, std::string_view item, std::string_view source,
             bool whole);
  void Pending();

  std::string root_;  // GBK
  sqlite3* db_ = nullptr;
  sqlite3_stmt* find_ = nullptr;      // a row by path
  sqlite3_stmt* bySource_ = nullptr;  // whole rows by source
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* dropPage_ = nullptr;  // posts recorded at a page, but one
  sqlite3_stmt* upsertPost_ = nullptr;
  sqlite3_stmt* posts_ = nullptr;  // every post, newest first
  int pending_ = 0;                // rows written since the last commit
  bool broken_ = false;            // a write failed: the record takes no more rows this run
};

}  // namespace qz
