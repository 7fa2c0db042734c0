#pragma once
// What the blog download tests share: a simulated service that also serves
// the accounts a test writes for itself, a save location in a temporary
// folder, and the files a download leaves there.

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "blog/list_blog_titles.h"
#include "platform/file_system.h"
#include "platform/host_path.h"
#include "record/backup_record.h"
#include "support/app_fixture.h"

namespace qz::test {

// Writes an account file (UTF-8 JSON) into `dir` and returns its path.
inline std::string WriteAccount(const TempDir& dir, const std::string& name, const std::string& json) {
  const std::string path = dir.path() + "/" + name + ".json";
  std::ofstream(host::PathFromUtf8(path), std::ios::binary) << json;
  return path;
}

// `count` comments in the service's account format, numbered from 1.
inline std::string CommentsJson(int count) {
  std::string json;
  for (int i = 1; i <= count; ++i) {
    if (i > 1) json += ",";
    json += R"({"replyid":)" + std::to_string(i) + R"(,"uin":)" + std::to_string(20000 + i) + R"(,"nick":"n)" +
            std::to_string(i) + R"(","time":"2012-01-01 10:00","content":"c)" + std::to_string(i) + R"(","ismy":0})";
  }
  return json;
}

// Relative paths (UTF-8, "/"-separated) of every file below `hostDir`, but
// for the record the download root keeps of itself (its bytes change with
// every run; the tests that look at it do so by name).
inline std::set<std::string> FilesBelow(const std::string& hostDir) {
  std::set<std::string> files;
  std::error_code ec;
  const std::filesystem::path dir = host::PathFromUtf8(hostDir);
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->path().filename() == std::string(kRecordFolder)) it.disable_recursion_pending();
    else if (it->is_regular_file())
      files.insert(host::Utf8FromPath(std::filesystem::relative(it->path(), dir).generic_u8string()));
  return files;
}

// The files below `hostA` and `hostB` (relative paths) that are missing on
// one side or whose bytes differ; empty when the two trees are the same.
inline std::vector<std::string> DifferingFiles(const std::string& hostA, const std::string& hostB) {
  auto read = [](const std::string& path) {
    std::ifstream in(host::PathFromUtf8(path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  };
  std::set<std::string> all = FilesBelow(hostA);
  const std::set<std::string> b = FilesBelow(hostB);
  all.insert(b.begin(), b.end());
  std::vector<std::string> differing;
  for (const auto& file : all) {
    const std::string pathA = hostA + "/" + file, pathB = hostB + "/" + file;
    if (!std::filesystem::exists(host::PathFromUtf8(pathA)) || !std::filesystem::exists(host::PathFromUtf8(pathB)) ||
        read(pathA) != read(pathB))
      differing.push_back(file);
  }
  return differing;
}

// A download run: the save location is a folder "save" in a temporary folder
// (typed with a trailing separator, so the download root lies inside it).
class BlogDownloadRun {
 public:
  explicit BlogDownloadRun(const SimServer& sim, const std::string& qq, bool comments = false, HttpOptions options = {})
      : f_(sim, options) {
    std::filesystem::create_directory(host::PathFromUtf8(dir_.path() + "/save"));
    f_.view.SetQQ(qq);
    f_.view.SetSaveLocation(dir_.path() + "/save/");
    f_.view.comments = comments;
  }

  // Lists the titles and forgets the listing's notice.
  void List() {
    blog::ListBlogTitles(f_.app, f_.view.qq, 1);
    f_.view.notices.clear();
  }

  AppContext& app() { return f_.app; }
  FakeView& view() { return f_.view; }
  const TempDir& dir() const { return dir_; }
  std::string Root() const { return f_.app.DownloadRoot(); }  // GBK
  std::string HostRoot() const { return files::HostPath(Root()); }
  // A saved file by its GBK path; empty when missing.
  static std::string Saved(const std::string& gbkPath) { return files::ReadFile(gbkPath); }

 private:
  TempDir dir_;
  AppFixture f_;
};

// How many comment objects a saved post page shows: each became a bordered div.
inline int CommentDivs(const std::string& page) {
  static const std::string kStart = "<div style=\" margin:5px auto; padding:5px;border:1px solid #DFDFDF;\">";
  int count = 0;
  for (size_t at = page.find(kStart); at != std::string::npos; at = page.find(kStart, at + 1)) ++count;
  return count;
}

// The service's requests whose target contains `part`, in order.
inline std::vector<std::string> RequestsWith(const SimServer& sim, const std::string& part) {
  std::vector<std::string> out;
  for (const auto& line : sim.RequestLog())
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace qz::test
