#pragma once
// The records of the download roots one action holds (the blog root; the
// photo download's root of every account it saves for), each found by the
// paths below it.

#include <memory>
#include <string_view>
#include <vector>

#include "record/backup_record.h"

namespace qz {

class RecordBook {
 public:
  // Opens the record of a root the action now holds; a root that can keep
  // none is worked on without one.
  void Open(std::string_view gbkRoot);
  // The record of the root `gbkPath` lies below (the innermost), or nullptr.
  BackupRecord* For(std::string_view gbkPath) const;
  // Writes every record's pending rows.
  void Commit();

 private:
  std::vector<std::unique_ptr<BackupRecord>> records_;
};

}  // namespace qz
