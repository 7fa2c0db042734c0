/*
 * Gives each listed post a suffix so that no two post pages share a name. Choose sorts rows by
 * their numeric number and seeds the taken keys with the pages the record keeps for unlisted
 * posts. For each post in that order it tries the bare number, then " (2)", " (3)", … until the
 * key is free, and stores only non-empty suffixes. SavedPostNames opens the record only when its
 * file exists.
 */
#include "blog/post_names.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <set>
#include <vector>

#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/numbered_name.h"
#include "shell/main_lists.h"

namespace qz::blog {

namespace {

// The list's number as a number; a cell that is none sorts after all.
long long NumberOf(const std::string& cell) {
  char* end = nullptr;
  const long long n = std::strtoll(cell.c_str(), &end, 10);
  // "12" gives 12, while "" or "12a" give the maximum. stable_sort keeps such rows, and rows with
  // equal numbers, in list order.
  return cell.empty() || *end != '\0' ? std::numeric_limits<long long>::max() : n;
}

}  // namespace

PostNames PostNames::Choose(const ReportList& list, BackupRecord* record) {
  PostNames names;
  std::vector<int> rows(static_cast<size_t>(list.RowCount()));
  for (int r = 0; r < list.RowCount(); ++r) rows[static_cast<size_t>(r)] = r;
  std::vector<long long> numbers;
  for (int r = 0; r < list.RowCount(); ++r) numbers.push_back(NumberOf(list.Cell(r, blog_column::kNumber)));
  std::stable_sort(rows.begin(), rows.end(), [&numbers](int a, int b) {
    return numbers[static_cast<size_t>(a)] < numbers[static_cast<size_t>(b)];
  });

  // The pages (below the root) already taken: those chosen for earlier rows,
  // and those the record keeps for posts no longer listed.
  std::set<std::string> taken;
  if (record) {
    std::set<std::string> listed;
    for (int r = 0; r < list.RowCount(); ++r) listed.insert(list.Cell(r, blog_column::kId));
    for (const RecordedPost& kept : record->PostsBesides(listed)) taken.insert(FileNameKey(kept.page));
  }
  std::set<std::string> named;  // blog ids already given a name
  for (const int r : rows) {
    const std::string id = list.Cell(r, blog_column::kId);
    // A repeated id keeps the name its first row in numeric order received.
    if (!named.insert(id).second) continue;  // the same post listed twice has one page
    const std::string number = list.Cell(r, blog_column::kNumber);
    const std::string title = list.Cell(r, blog_column::kTitle);
    const std::string category = list.Cell(r, blog_column::kCategory);
    std::string suffix;
    // The first test uses the bare number. If its key is taken, n = 2 tries " (2)", then " (3)",
    // and so on. Keys come from FileNameKey, so names the file system treats as one collide.
    for (int n = 2; taken.count(FileNameKey(PostPageLink(category, title, number + suffix))); ++n)
      suffix = NumberedSuffix(n);
    if (!suffix.empty()) names.suffixes_[id] = suffix;
    // The chosen key is added so that later rows meeting it move on.
    taken.insert(FileNameKey(PostPageLink(category, title, number + suffix)));
  }
  return names;
}

const std::string& PostNames::Suffix(std::string_view blogId) const {
  static const std::string kNone;
  const auto it = suffixes_.find(blogId);
  // An unknown id gets a reference to a static empty string, which stays valid for the caller.
  return it == suffixes_.end() ? kNone : it->second;
}

std::string PostNames::NumberPart(std::string_view blogId, std::string_view number) const {
  return std::string(number) + Suffix(blogId);
}

PostNames SavedPostNames(const ReportList& list, const std::string& root) {
  const std::string folder = root + "\\" + std::string(kRecordFolder);
  if (!files::IsPlainFile(folder + "\\" + std::string(kRecordFile))) return PostNames::Choose(list, nullptr);
  const std::unique_ptr<BackupRecord> record = BackupRecord::Open(root);
  return PostNames::Choose(list, record.get());
}

}  // namespace qz::blog
