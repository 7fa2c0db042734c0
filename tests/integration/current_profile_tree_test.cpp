// Every action through the signed-in interface saves the same tree as through
// the classic one, for the same account of the simulated service: the two
// profiles differ in what they ask and how they read it, never in what they
// make of the rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "record/backup_record.h"
#include "support/app_fixture.h"
#include "support/read_file_bytes.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

// Every file below `root`, by its path relative to it, with its bytes.
// The tree below `root`, but for the record the root keeps of itself (it
// holds the times of saving).
std::map<std::string, std::string> Tree(const fs::path& root) {
  std::map<std::string, std::string> files;
  if (!fs::exists(root)) return files;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::directory_entry& entry = *it;
    if (entry.path().filename() == kRecordFolder) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string rel = fs::relative(entry.path(), root).generic_string();
    files[rel] = entry.is_directory() ? std::string("<folder>") : ReadFileBytes(entry.path().string());
  }
  return files;
}

// A compiled book holds the time it was compiled (in its header and in
// #SYSTEM), and the compiler's keyword map differs from one run to the next
// over the same project: two books are the same when the other files packed
// in them are (the keyword index they are made from is compared as a file of
// the tree).
std::map<std::string, std::string> BookContents(const std::string& bytes, const TempDir& scratch,
                                                const std::string& name) {
  const std::string book = scratch.path() + "/" + name + ".chm";
  std::ofstream(book, std::ios::binary) << bytes;
  const std::string folder = scratch.path() + "/" + name;
  int status = -1;
  RunProgram({"/usr/bin/chmls", "extractall", book, folder}, status);
  auto files = Tree(folder);
  files.erase("#SYSTEM");
  files.erase("$WWKeywordLinks/Map");
  return files;
}

std::string WriteCookiesFile(const std::string& folder) {
  const std::string path = folder + "/cookies.txt";
  std::ofstream out(path, std::ios::binary);
  out << "# Netscape HTTP Cookie File\n"
         ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to0010001\n"
         ".qq.com\tTRUE\t/\tFALSE\t0\tskey\t@sImKey01\n"
         ".qq.com\tTRUE\t/\tFALSE\t0\tp_uin\to0010001\n"
         "#HttpOnly_.qzone.qq.com\tTRUE\t/\tFALSE\t0\tp_skey\tsimPkey-0123456789\n";
  return path;
}

class CurrentProfileTreeTest : public ::testing::Test {
 protected:
  std::string Run(const std::string& qq, std::vector<std::string> options, const std::vector<std::string>& actions,
                  int& status) {
    std::vector<std::string> argv = {QZDL_CLI_BINARY,   "--service",      sim.url(),   "--qq", qq,
                                     "--save-location", dir.path() + "/", "--comments"};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.insert(argv.end(), actions.begin(), actions.end());
    return RunProgram(argv, status);
  }

  bool SameBook(const std::string& path, const std::string& a, const std::string& b) {
    if (path.size() < 4 || path.substr(path.size() - 4) != ".chm" || !fs::exists("/usr/bin/chmls")) return false;
    const auto classic = BookContents(a, scratch, "classic"), current = BookContents(b, scratch, "current");
    for (const auto& [name, bytes] : classic)
      if (!current.count(name) || current.at(name) != bytes) ADD_FAILURE() << "in the book: " << name;
    // A book that could not be opened holds nothing to compare.
    return classic == current && classic.count("index.html") == 1;
  }

  SimServer sim;
  TempDir dir;
  TempDir scratch;
};

TEST_F(CurrentProfileTreeTest, EveryActionSavesTheSameTreeThroughBothProfiles) {
  ASSERT_TRUE(sim.running());
  const std::string cookies = WriteCookiesFile(dir.path());
  std::vector<std::string> actions = {"list-blog", "download-blog"};
#if QZDL_TESTS_WITH_QT
  actions.push_back("export-text");
#endif
  for (const char* more : {"build-chm", "list-albums", "download-photos", "scan-videos", "print-list", "blog",
                           "print-list", "albums", "print-list", "photos", "print-list", "videos"})
    actions.push_back(more);

  for (const std::string qq : {"10001", "20016", "20000"}) {
    SCOPED_TRACE(qq);
    const fs::path root = fs::path(dir.path()) / qq;
    int classicStatus = -1, currentStatus = -1;
    sim.ResetLog();
    const std::string classicOut = Run(qq, {}, actions, classicStatus);
    const auto classicTree = Tree(root);
    fs::remove_all(root);
    for (const std::string& request : sim.RequestLog())
      EXPECT_EQ(request.find("/proxy/"), std::string::npos) << "classic asked " << request;

    sim.ResetLog();
    // The pace is raised so the test does not wait; the pace itself has tests of its own.
    const std::string currentOut = Run(qq, {"--cookies", cookies, "--pace", "100"}, actions, currentStatus);
    const auto currentTree = Tree(root);
    fs::remove_all(root);
    const std::vector<std::string> log = sim.RequestLog();
    // The lists, articles, comments and nickname came through the signed-in interface.
    for (const char* classicOnly : {"blog_output_titlelist", "fcg_list_album?", "fcg_list_photo", "blog_get_data"})
      for (const std::string& request : log)
        EXPECT_EQ(request.find(classicOnly), std::string::npos) << "current asked " << request;
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& r) { return r.find("/proxy/") == 0; }));

    EXPECT_EQ(currentStatus, classicStatus);
    EXPECT_EQ(OutputLines(currentOut), OutputLines(classicOut));
    EXPECT_FALSE(classicTree.empty() && qq != "20000");
    std::vector<std::string> onlyOne, differ;
    for (const auto& [path, bytes] : classicTree) {
      const auto it = currentTree.find(path);
      if (it == currentTree.end()) onlyOne.push_back("classic only: " + path);
      else if (it->second != bytes && !SameBook(path, bytes, it->second)) differ.push_back(path);
    }
    for (const auto& [path, bytes] : currentTree)
      if (!classicTree.count(path)) onlyOne.push_back("current only: " + path);
    EXPECT_TRUE(onlyOne.empty()) << ::testing::PrintToString(onlyOne);
    EXPECT_TRUE(differ.empty()) << "files that differ: " << ::testing::PrintToString(differ);
  }
}

}  // namespace
}  // namespace qz::test
