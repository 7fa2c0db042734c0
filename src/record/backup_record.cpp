/*
 * Keeps a download root's record in SQLite. Open makes the hidden folder, refuses a link at the
 * database or journal name, and opens the file; a file that cannot be read as a record is moved
 * aside and Open tries once more. Prepare applies the schema, compiles each statement once and
 * begins a transaction that stays open. Every write lands in that transaction until Commit ends it
 * and begins the next, after 256 rows and on close. Paths go through Relative and are stored below
 * the root with backslashes. Once a write or commit fails, broken_ turns every later database
 * lookup and write into a no-op.
 */
#include "record/backup_record.h"

#include <sqlite3.h>

#include <ctime>

#include "platform/file_stamp.h"
#include "platform/file_system.h"

namespace qz {

namespace {

// Write and NotePostPage both count against this through pending_; a post page counts as one row
// even though it runs two statements.
constexpr int kRowsPerCommit = 256;

// In the exclusive locking mode the connection keeps its file locks once taken, rather than
// dropping them after each transaction. With the zero busy timeout set in Prepare, a second
// connection to the file fails as busy at once. IF NOT EXISTS lets the same script run on an
// existing record.
constexpr const char* kSchema =
    "PRAGMA locking_mode=EXCLUSIVE;"
    "CREATE TABLE IF NOT EXISTS files("
    " path BLOB PRIMARY KEY,"                         // below the root, GBK, backslashes
    " kind TEXT NOT NULL,"                            // picture, photo, video
    " item BLOB NOT NULL,"                            // the service's id of the item (GBK)
    " source BLOB NOT NULL,"                          // the address the bytes came from
    " size INTEGER, modified INTEGER, hash INTEGER,"  // the file's stamp and FNV-1a when saved whole
    " whole INTEGER NOT NULL,"                        // 1: saved whole; 0: the last try failed
    " saved_at INTEGER NOT NULL);"                    // seconds since 1970, UTC
    "CREATE INDEX IF NOT EXISTS files_by_source ON files(source);"
    "CREATE TABLE IF NOT EXISTS posts("
    " blog_id BLOB PRIMARY KEY,"                           // the service's id of the post
    " number BLOB, title BLOB, category BLOB, date BLOB,"  // as the list showed them (GBK)
    " page BLOB NOT NULL);"                                // its page below the root
    "CREATE INDEX IF NOT EXISTS posts_by_page ON posts(page);";

// Binds as a blob, so GBK bytes are stored and compared exactly as given. SQLITE_TRANSIENT makes
// SQLite copy them, so the view need only live through the call.
void Bind(sqlite3_stmt* statement, int index, std::string_view bytes) {
  sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
}

// The blob is read before its size, and a NULL column gives an empty view. The view points into
// the statement and dies at its next step or reset, so every caller copies it into a string while
// the Step is still alive.
std::string_view Column(sqlite3_stmt* statement, int index) {
  const void* bytes = sqlite3_column_blob(statement, index);
  const int size = sqlite3_column_bytes(statement, index);
  return bytes ? std::string_view(static_cast<const char*>(bytes), static_cast<size_t>(size)) : std::string_view();
}

// One statement's single step, reset for the next use.
class Step {
 public:
  // Steps once on construction, so the first row, the end or an error is known at once.
  explicit Step(sqlite3_stmt* statement) : statement_(statement) { result_ = sqlite3_step(statement_); }
  // Resetting and clearing bindings readies the cached statement for its next use. It also leaves
  // every parameter not bound on that use as NULL, which Write relies on for the stamp and hash of
  // a failed row.
  ~Step() {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  bool row() const { return result_ == SQLITE_ROW; }
  // Anything that is neither a row nor done is an error code; the writers take only done as
  // success.
  bool done() const { return result_ == SQLITE_DONE; }
  bool Next() {
    result_ = sqlite3_step(statement_);
    return row();
  }

 private:
  sqlite3_stmt* statement_;
  int result_;
};

// The stamp of a row's file as recorded (columns `sizeColumn` and the next);
// nullopt for a row saved without one.
std::optional<files::FileStamp> RecordedStamp(sqlite3_stmt* row, int sizeColumn) {
  // Failed rows leave size and modified NULL, so their stamp is nullopt and they are never
  // believed held.
  if (sqlite3_column_type(row, sizeColumn) == SQLITE_NULL) return std::nullopt;
  return files::FileStamp{static_cast<std::uint64_t>(sqlite3_column_int64(row, sizeColumn)),
                          sqlite3_column_int64(row, sizeColumn + 1)};
}

// NOFOLLOW has SQLite refuse a path that is a symbolic link. A failed open may still hand out a
// handle, which is closed here.
sqlite3* OpenDatabase(const std::string& gbkFile) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
  if (sqlite3_open_v2(files::HostPath(gbkFile).c_str(), &db, flags, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return nullptr;
  }
  return db;
}

}  // namespace

std::unique_ptr<BackupRecord> BackupRecord::Open(std::string_view gbkRoot) {
  const std::string folder = std::string(gbkRoot) + "\\" + std::string(kRecordFolder);
  if (files::EnterFolder(folder) != files::FolderState::Ready) return nullptr;
  // Windows shows a folder whose name starts with a dot unless it is marked.
  files::HideFolder(folder);
  const std::string file = folder + "\\" + std::string(kRecordFile);
  // The database and the journal beside it are written only as themselves:
  // a link planted at either name keeps the root without a record.
  for (const char* suffix : {"", "-journal"})
    if (files::IsLink(file + suffix)) return nullptr;
  // At most two tries: first the existing file, then a fresh one made after the unreadable one was
  // moved aside. A second failure gives nullptr.
  for (int attempt = 0; attempt < 2; ++attempt) {
    sqlite3* db = OpenDatabase(file);
    if (!db) return nullptr;
    std::unique_ptr<BackupRecord> record(new BackupRecord(std::string(gbkRoot), db));
    if (record->Prepare()) return record;
    // Read before the reset below, because the destructor closes db. The low byte is the primary
    // result code, so extended forms of NOTADB and CORRUPT count too.
    const int error = sqlite3_errcode(db) & 0xff;
    record.reset();
    // Not a record this program can read (damaged, or another file under
    // its name): set aside, and a new one made in its place. Any other
    // failure (busy, no room, no permission) leaves the file as it is.
    if (error != SQLITE_NOTADB && error != SQLITE_CORRUPT) return nullptr;
    // If the move fails, the run goes on without a record instead of opening the old file again.
    if (!files::MoveFile(file, file + ".damaged")) return nullptr;
    // A leftover journal beside the new file could be taken as a hot journal and played back into
    // it.
    files::DeleteFile(file + "-journal");
  }
  return nullptr;
}

BackupRecord::BackupRecord(std::string root, sqlite3* db) : root_(std::move(root)), db_(db) {}

BackupRecord::~BackupRecord() {
  // Commit writes the pending rows first, and does nothing once broken_ is set. Statements are
  // finalized before the close, which fails while any is left unfinalized. A transaction still
  // open at the close, as after a failure, is rolled back.
  Commit();
  sqlite3_finalize(find_);
  sqlite3_finalize(bySource_);
  sqlite3_finalize(upsert_);
  sqlite3_finalize(dropPage_);
  sqlite3_finalize(upsertPost_);
  sqlite3_finalize(posts_);
  sqlite3_close(db_);
}

bool BackupRecord::Prepare() {
  // A locked file fails at once with a busy error, which Open takes as no record without moving
  // the file aside.
  sqlite3_busy_timeout(db_, 0);
  // On a file that is no database, this fails with the NOTADB or CORRUPT code that Open looks for.
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v2(db_, sql, -1, statement, nullptr) == SQLITE_OK;
  };
  // Column order matters: find_ has size and modified at 3 and 4, and bySource_ has them at 1 and
  // 2, where RecordedStamp reads them. Both upserts replace every column on conflict, so a new try
  // overwrites the old row of the same path or post.
  if (!prepare("SELECT kind, source, whole, size, modified FROM files WHERE path = ?1", &find_) ||
      !prepare("SELECT path, size, modified FROM files WHERE source = ?1 AND whole = 1", &bySource_) ||
      !prepare("INSERT INTO files(path, kind, item, source, size, modified, hash, whole, saved_at)"
               " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
               " ON CONFLICT(path) DO UPDATE SET kind = ?2, item = ?3, source = ?4, size = ?5, modified = ?6,"
               " hash = ?7, whole = ?8, saved_at = ?9",
               &upsert_) ||
      !prepare("DELETE FROM posts WHERE page = ?1 AND blog_id <> ?2", &dropPage_) ||
      !prepare("INSERT INTO posts(blog_id, number, title, category, date, page) VALUES(?1, ?2, ?3, ?4, ?5, ?6)"
               " ON CONFLICT(blog_id) DO UPDATE SET number = ?2, title = ?3, category = ?4, date = ?5, page = ?6",
               &upsertPost_) ||
      !prepare("SELECT blog_id, number, title, category, date, page FROM posts ORDER BY date DESC, blog_id", &posts_))
    return false;
  // The transaction stays open from here; Commit ends it and begins the next.
  return sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool BackupRecord::Covers(std::string_view gbkPath) const { return Relative(gbkPath).has_value(); }

std::optional<std::string> BackupRecord::Relative(std::string_view gbkPath) const {
  if (gbkPath.size() <= root_.size() + 1 || gbkPath.substr(0, root_.size()) != root_) return std::nullopt;
  const char separator = gbkPath[root_.size()];
  if (separator != '\\' && separator != '/') return std::nullopt;
  std::string relative(gbkPath.substr(root_.size() + 1));
  // One spelling per file. (Only ASCII bytes are turned: a GBK trail byte
  // can be a backslash, never a slash.)
  for (char& c : relative)
    if (c == '/') c = '\\';
  return relative;
}

std::optional<BackupRecord::Row> BackupRecord::Find(std::string_view gbkPath) {
  const std::optional<std::string> relative = Relative(gbkPath);
  if (!relative || broken_) return std::nullopt;
  Bind(find_, 1, *relative);
  Step step(find_);
  // No row, or an error from the step, reads as nothing recorded.
  if (!step.row()) return std::nullopt;
  return Row{std::string(Column(find_, 0)), std::string(Column(find_, 1)), sqlite3_column_int(find_, 2) == 1,
             RecordedStamp(find_, 3)};
}

bool BackupRecord::HoldsWhole(std::string_view gbkPath, std::string_view source) {
  const std::optional<Row> row = Find(gbkPath);
  // The stamp must be present before it is compared, since two nullopt stamps compare equal. A row
  // with another address, or a file whose stamp differs now, is not held.
  return row && row->source == source && row->whole && row->stamp && row->stamp == files::StampOf(gbkPath);
}

std::optional<std::string> BackupRecord::WholeCopyOf(std::string_view source) {
  if (broken_) return std::nullopt;
  Bind(bySource_, 1, source);
  // Goes through every whole row of this address, in no set order, and returns the first whose
  // file still has its recorded stamp. Rows whose file changed are skipped, not removed.
  for (Step step(bySource_); step.row(); step.Next()) {
    const std::string path = root_ + "\\" + std::string(Column(bySource_, 0));
    const std::optional<files::FileStamp> stamp = RecordedStamp(bySource_, 1);
    if (stamp && stamp == files::StampOf(path)) return path;
  }
  return std::nullopt;
}

bool BackupRecord::MarkedFailed(std::string_view gbkPath) {
  const std::optional<Row> row = Find(gbkPath);
  // Only a row written as failed counts, including a NoteWhole that Write turned into a failed
  // row; a path with no row is not a failure.
  return row && !row->whole;
}

std::optional<std::string> BackupRecord::KindAt(std::string_view gbkPath) {
  std::optional<Row> row = Find(gbkPath);
  if (!row) return std::nullopt;
  return std::move(row->kind);
}

std::optional<std::string> BackupRecord::SourceAt(std::string_view gbkPath) {
  std::optional<Row> row = Find(gbkPath);
  if (!row) return std::nullopt;
  return std::move(row->source);
}

void BackupRecord::NoteWhole(std::string_view gbkPath, std::string_view kind, std::string_view item,
                             std::string_view source) {
  Write(gbkPath, kind, item, source, true);
}

void BackupRecord::NoteFailed(std::string_view gbkPath, std::string_view kind, std::string_view item,
                              std::string_view source) {
  Write(gbkPath, kind, item, source, false);
}

void BackupRecord::Write(std::string_view gbkPath, std::string_view kind, std::string_view item,
                         std::string_view source, bool whole) {
  const std::optional<std::string> relative = Relative(gbkPath);
  if (!relative || broken_) return;
  std::optional<files::FileStamp> stamp;
  std::optional<std::uint64_t> hash;
  // The stamp is taken before and after hashing. A file that changes while it is read gets a
  // different second stamp and is written as failed, so it is fetched again.
  if (whole) {
    stamp = files::StampOf(gbkPath);
    hash = files::ContentHash(gbkPath);
    // What cannot be read back whole now is not taken as held later.
    if (!stamp || !hash || files::StampOf(gbkPath) != stamp) whole = false;
  }
  Bind(upsert_, 1, *relative);
  sqlite3_bind_text(upsert_, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_TRANSIENT);
  Bind(upsert_, 3, item);
  Bind(upsert_, 4, source);
  // For a failed row these stay unbound and so NULL. The upsert then also clears the stamp and
  // hash of an earlier whole row at the path.
  if (whole) {
    sqlite3_bind_int64(upsert_, 5, static_cast<sqlite3_int64>(stamp->size));
    sqlite3_bind_int64(upsert_, 6, stamp->modified);
    sqlite3_bind_int64(upsert_, 7, static_cast<sqlite3_int64>(*hash));
  }
  sqlite3_bind_int(upsert_, 8, whole ? 1 : 0);
  sqlite3_bind_int64(upsert_, 9, static_cast<sqlite3_int64>(std::time(nullptr)));
  {
    // The inner block ends the Step, resetting upsert_, before a failure returns or Commit runs.
    Step step(upsert_);
    if (!step.done()) {
      // From here on Commit does nothing, so the rows since the last commit are rolled back when
      // the connection closes.
      broken_ = true;
      return;
    }
  }
  if (++pending_ >= kRowsPerCommit) Commit();
}

void BackupRecord::NotePostPage(std::string_view gbkPath, const RecordedPost& post) {
  const std::optional<std::string> relative = Relative(gbkPath);
  if (!relative || broken_) return;
  // First every other post recorded at this page is dropped, then this post is upserted with the
  // page. With post A at p\1, saving post B to p\1 removes A's row; a post moving to a new page
  // keeps its one row, updated.
  Bind(dropPage_, 1, *relative);
  Bind(dropPage_, 2, post.blogId);
  {
    Step step(dropPage_);
    if (!step.done()) {
      broken_ = true;
      return;
    }
  }
  Bind(upsertPost_, 1, post.blogId);
  Bind(upsertPost_, 2, post.number);
  Bind(upsertPost_, 3, post.title);
  Bind(upsertPost_, 4, post.category);
  Bind(upsertPost_, 5, post.date);
  Bind(upsertPost_, 6, *relative);
  {
    Step step(upsertPost_);
    if (!step.done()) {
      broken_ = true;
      return;
    }
  }
  if (++pending_ >= kRowsPerCommit) Commit();
}

std::vector<RecordedPost> BackupRecord::PostsBesides(const std::set<std::string>& listedIds) {
  std::vector<RecordedPost> posts;
  if (broken_) return posts;
  // Ordered by the stored date bytes, newest first, with blog_id settling equal dates.
  for (Step step(posts_); step.row(); step.Next()) {
    RecordedPost post{std::string(Column(posts_, 0)), std::string(Column(posts_, 1)), std::string(Column(posts_, 2)),
                      std::string(Column(posts_, 3)), std::string(Column(posts_, 4)), std::string(Column(posts_, 5))};
    if (listedIds.count(post.blogId)) continue;
    // A post whose page no longer stands as a plain file is left out of the result, but its row
    // stays.
    if (!files::IsPlainFile(root_ + "\\" + post.page)) continue;
    posts.push_back(std::move(post));
  }
  return posts;
}

void BackupRecord::Commit() {
  // With nothing pending, the open transaction is left as it is.
  if (broken_ || pending_ == 0) return;
  pending_ = 0;
  // BEGIN right after COMMIT keeps a transaction open for the next writes; if either fails, the
  // record is marked broken and takes no more rows.
  if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
    broken_ = true;
}

}  // namespace qz
