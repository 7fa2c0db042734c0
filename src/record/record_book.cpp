/*
 * Holds at most one record per opened root and routes each path to the record of the innermost
 * root containing it, so nested roots keep their own rows.
 */
#include "record/record_book.h"

namespace qz {

void RecordBook::Open(std::string_view gbkRoot) {
  for (const auto& record : records_)
    if (record->root() == gbkRoot) return;
  if (std::unique_ptr<BackupRecord> record = BackupRecord::Open(gbkRoot)) records_.push_back(std::move(record));
}

BackupRecord* RecordBook::For(std::string_view gbkPath) const {
  BackupRecord* found = nullptr;
  for (const auto& record : records_)
    if (record->Covers(gbkPath) && (!found || record->root().size() > found->root().size())) found = record.get();
  return found;
}

void RecordBook::Commit() {
  for (const auto& record : records_) record->Commit();
}

}  // namespace qz
