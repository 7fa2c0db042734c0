#pragma once
// The working files of the e-book, written into the download root for the
// help compiler: the start page, the contents, the index, the project file
// and the batch line that starts the compiler. All texts are GBK.

#include <string>
#include <string_view>
#include <vector>

#include "blog/post_names.h"
#include "platform/report_list.h"
#include "web/service_hosts.h"

namespace qz::blog {

// Names of the working files in the download root.
const std::string& ChmStartPageName();     // index.html
const std::string& ChmContentsName();      // 内容.hhc
const std::string& ChmKeywordIndexName();  // 索引.hhk
const std::string& ChmProjectName();       // 工程.hhp
const std::string& ChmBatchName();         // 编译.bat

// The list page's header and footer around one row per post of `list`, in
// the list's order; the links open in the same window. Every post is linked
// at the page `names` give it, escaped as the list page escapes its links.
std::string ChmStartPage(const ReportList& list, const ServiceHosts& hosts, const PostNames& names = {});
// The contents: one heading per change of category, every post in a list of its own.
std::string ChmContents(const ReportList& list, const PostNames& names = {});
// The index: one entry per post.
std::string ChmKeywordIndex(const ReportList& list, const PostNames& names = {});

struct ChmProjectOptions {
  std::string bookFile;  // the compiled book's file name
  std::string title;
  bool fullTextSearch = true;
  // Files listed under [FILES] after index.html, relative to the project's
  // folder. The working project lists none; the compiler's staging copy
  // lists every page and picture.
  std::vector<std::string> extraFiles;
};
std::string ChmProjectFile(const ChmProjectOptions& options);

// "@echo off", then the line that starts hhc.exe from the download root.
std::string ChmBatchFile(std::string_view root);

}  // namespace qz::blog
