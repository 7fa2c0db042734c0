#pragma once
// Each listed post's own page. A page is named after the post's title and
// its number in the list, and two posts can meet at one name: 旅行1 as post
// 1 and 旅行 as post 11 are both 旅行11.html; two titles that differ in what
// a file name cannot hold, or (where the file system ignores case) only in
// the case of letters, become one name; and a post deleted online keeps its
// page, whose name a post listed later at its number would take. The names
// are chosen once, over the whole list and the root's record, and every
// action that writes or links a post's files (post pass, pictures, list
// page, text export, e-book) takes them from here: the post that comes first
// in the list's numbering keeps the name; a later one, or one whose name
// the record holds for a post no longer listed whose page is still there,
// gets " (2)", " (3)", … after its number. Where no names meet, every name
// is the one the number alone gives.

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/report_list.h"
#include "record/backup_record.h"

namespace qz::blog {

class PostNames {
 public:
  // Every post named by its number alone.
  PostNames() = default;

  // Chooses the names of the posts of `list` (超级列表框_日志), taking its
  // rows in the order of their numbers, whatever order the list shows them
  // in, so that every action over the same list and record finds the same
  // names. `record` is the download root's (nullptr: none).
  static PostNames Choose(const ReportList& list, BackupRecord* record);

  // " (n)" for the post `blogId` when its number alone would meet another
  // post's page; empty otherwise.
  const std::string& Suffix(std::string_view blogId) const;
  // What follows the title in the names of the post's page and text file:
  // `number`, with the post's suffix.
  std::string NumberPart(std::string_view blogId, std::string_view number) const;

 private:
  std::map<std::string, std::string, std::less<>> suffixes_;  // blog id -> " (n)"
};

// The names for an action over the posts saved in `root` (text export,
// e-book): chosen over the root's record when the root has one, which is
// never made here.
PostNames SavedPostNames(const ReportList& list, const std::string& root);

}  // namespace qz::blog
