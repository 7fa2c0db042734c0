// The disk as an attacker or a failure sees it: links planted in the download
// root, a disk that refuses writes on a re-run over a good tree, two runs on
// one root at once, runs stopped by a signal, what killed runs left behind,
// save locations whose folders do not exist yet. Every run goes through the qzdl-cli program.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <thread>

#include "fault_run.h"
#include "support/child_process.h"
#include "support/sim_server.h"
#include "support/wait_for.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> CliArgs(const Chain& chain, const std::string& serviceUrl, const std::string& saveLocation) {
  std::vector<std::string> argv = {QZDL_CLI_BINARY, "--service",       serviceUrl,  "--qq",
                                   chain.qq,        "--save-location", saveLocation};
  if (chain.comments) argv.push_back("--comments");
  argv.insert(argv.end(), chain.actions.begin(), chain.actions.end());
  return argv;
}

std::string HostRoot(const Sandbox& sandbox, const Chain& chain) {
  return sandbox.path() + "/" + Sandbox::RootInSandbox(chain);
}

// The first path of `tree` in `folder` ending in `suffix`; empty when none.
std::string FirstIn(const Snapshot& tree, const std::string& folder, const std::string& suffix) {
  for (const auto& [path, entry] : tree)
    if (!entry.folder && path.rfind(folder + "/", 0) == 0 && path.ends_with(suffix)) return path;
  return {};
}

// The temporary files (and lock file) below `hostDir`, by name.
std::vector<std::string> Temporaries(const std::string& hostDir) {
  std::vector<std::string> found;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(hostDir, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().filename().string().find("~qzdl") != std::string::npos) found.push_back(it->path().string());
  return found;
}

bool HasTemporary(const std::string& hostDir) { return !Temporaries(hostDir).empty(); }

bool Contains(const std::string& out, const std::string& text) { return out.find(text) != std::string::npos; }

// ---------------------------------------------------------------------------
// Links planted where the program writes.

enum class Plant { FolderLink, FileLink, DanglingLink };

struct PlantCase {
  std::string name;
  bool albums;         // the album chain, else the blog chain
  std::string folder;  // a folder of the tree, or "" for the root itself
  std::string suffix;  // with `folder`: the first file there ending so; "" plants the folder itself
  std::string fixed;   // or a name of its own (relative to the root)
  Plant plant;
};

void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

std::vector<PlantCase> PlantCases() {
  std::vector<PlantCase> cases = {
      {"categoryFolder", false, "技术", "", "", Plant::FolderLink},
      {"postPage", false, "生活", ".html", "", Plant::FileLink},
      {"picture", false, "生活", ".jpg", "", Plant::FileLink},
      {"listPage", false, "", "", "目录.html", Plant::FileLink},
      {"listPageDangling", false, "", "", "目录.html", Plant::DanglingLink},
      {"bookStartPage", false, "", "", "index.html", Plant::FileLink},
      {"bookProject", false, "", "", "工程.hhp", Plant::FileLink},
      {"book", false, "", "", "小明的日志.chm", Plant::FileLink},
      {"oldTemporaryName", false, "", "", "~qzdl1.part.", Plant::FileLink},
      {"albumFolder", true, "旅行", "", "", Plant::FolderLink},
      {"photo", true, "旅行", ".jpg", "", Plant::FileLink},
      {"photoTemporaryName", true, "", "", "~qzdl1.part.", Plant::DanglingLink},
  };
  if (CommandLineExportsText()) {
    cases.push_back({"textFolder", false, "", "", "txt", Plant::FolderLink});
    cases.push_back({"textFile", false, "txt/生活", ".txt", "", Plant::FileLink});
  }
  return cases;
}

class PlantedLinks : public ::testing::TestWithParam<PlantCase> {};

TEST_P(PlantedLinks, ChangeNothingOutsideTheRoot) {
  const PlantCase& c = GetParam();
  const Chain chain = c.albums ? AlbumChain(false) : BlogChain(CommandLineExportsText());
  const Snapshot reference = ReferenceTree(chain);
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = HostRoot(sandbox, chain);
  const std::string outside = sandbox.path() + "/outside";
  fs::create_directories(outside + "/folder");
  { std::ofstream(outside + "/file") << "outside bytes"; }

  std::string planted = c.fixed;
  if (planted.empty()) planted = c.suffix.empty() ? c.folder : FirstIn(reference, c.folder, c.suffix);
  ASSERT_FALSE(planted.empty()) << "no file in " << c.folder;
  const fs::path at = fs::path(root) / planted;
  fs::create_directories(at.parent_path());
  const std::string target = c.plant == Plant::FolderLink ? outside + "/folder"
                             : c.plant == Plant::FileLink ? outside + "/file"
                                                          : outside + "/nothing";
  fs::create_symlink(target, at);

  const Snapshot before = TakeSnapshot(sandbox.path());
  const BoundedRun run =
      RunProgramBounded(CliArgs(chain, sim.url(), sandbox.SaveLocation()), sandbox.WorkDir(), kRunBoundSeconds);
  ASSERT_TRUE(run.ended) << run.out;
  const Snapshot after = TakeSnapshot(sandbox.path());
  EXPECT_EQ(PathsOutside(ChangedPaths(before, after), Sandbox::RootInSandbox(chain)), std::vector<std::string>{});

  if (c.plant == Plant::FolderLink) {
    // Refused with a notice naming it, and its files counted as not saved.
    EXPECT_TRUE(fs::is_symlink(at));
    EXPECT_TRUE(Contains(run.out, "提示: 这个文件夹是一个链接，不会向其中写入文件：" + at.string())) << run.out;
    EXPECT_EQ(run.status, 1) << run.out;
  } else {
    // Replaced by the file the program saves there (or left alone: a name
    // the program does not use), never written through.
    EXPECT_EQ(run.status, 0) << run.out;
    const Snapshot tree = WithoutBookBytes(TakeSnapshot(root, sim.url()));
    if (reference.count(planted)) {
      EXPECT_FALSE(fs::is_symlink(at));
      EXPECT_EQ(tree.at(planted), reference.at(planted)) << planted;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, PlantedLinks, ::testing::ValuesIn(PlantCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A good tree and a re-run that fails.

enum class Failure {
  FileSizeLimit,  // the system refuses to write any file past 2000 bytes
  FullDisk,       // the save location is a small file system, filled up before the re-run
  ServiceFault,   // the files' transfers fail
};

struct RerunCase {
  std::string name;
  bool albums;
  Failure failure;
  std::string faultRule;   // ServiceFault: the simulator's rule
  std::string saying;      // a regular expression for the message line that tells the loss
  int sayings = 1;         // how many lines say it: one per action that lost files
  bool keepsBook = false;  // the e-book an earlier run made stays byte for byte
};

void PrintTo(const RerunCase& c, std::ostream* os) { *os << c.name; }

std::vector<RerunCase> RerunCases() {
  const std::string writeFailed = "错误: 文件写入失败：.*/save/10001/.*\\\\r\\\\n共有 [1-9][0-9]* 个文件没有保存";
  const std::string blogLost = "提示: 日志下载完成！\\\\r\\\\n其中 [1-9][0-9]* 个文件下载失败";
  const auto blogLostExactly = [](int files) {
    return Exactly("提示: 日志下载完成！\\r\\n其中 " + std::to_string(files) + " 个文件下载失败");
  };
  const std::string photosLost = Exactly("提示: 下载完成\\r\\n其中 7 张相片下载失败");
  const std::string albumListLost = Exactly(
      "提示: 很遗憾，没有找到相册，可能该空间没有设置为允许所有人访问或没有相册的访问权限！\\r\\n其中 1 "
      "页相册列表没有读到");
  // All three albums' lists, the empty album's too.
  const std::string photoListsLost =
      Exactly("提示: 该QQ总共有 3 个相册\\r\\n\\r\\n总共 0 张相片\\r\\n其中 3 页相册列表没有读到");
  return {
      {"blogOnAFullFile", false, Failure::FileSizeLimit, "", writeFailed},
      {"photosOnAFullFile", true, Failure::FileSizeLimit, "", writeFailed},
      // The e-book's working files find no room either: its own error box.
      {"blogOnAFullDisk", false, Failure::FullDisk, "", writeFailed, 2},
      {"photosOnAFullDisk", true, Failure::FullDisk, "", writeFailed},
      {"blogPicturesFail", false, Failure::ServiceFault, "^/media/blog/=status:500", blogLost},
      {"blogPicturesCutShort", false, Failure::ServiceFault, "^/media/blog/=short", blogLost},
      {"blogArticlesFail", false, Failure::ServiceFault, "blog_output_data=reset-mid", blogLost},
      {"blogCommentsFail", false, Failure::ServiceFault, "blog_get_data=status:500", blogLost},
      // A title list that did not come is no empty account: the list page
      // saved before stays.
      {"blogTitlesUnreachable", false, Failure::ServiceFault, "blog_output_titlelist=reset-before", blogLostExactly(1),
       1, true},
      {"blogTitlesFail", false, Failure::ServiceFault, "blog_output_titlelist=status:500", blogLostExactly(1), 1, true},
      // Nor is a title list answered whole with no list in it: nothing, noise,
      // an error page sent with status 200, a zero byte in the page.
      {"blogTitlesEmpty", false, Failure::ServiceFault, "blog_output_titlelist=empty", blogLostExactly(1), 1, true},
      {"blogTitlesRandom", false, Failure::ServiceFault, "blog_output_titlelist=random", blogLostExactly(1), 1, true},
      {"blogTitlesErrorPage", false, Failure::ServiceFault, "blog_output_titlelist=status:200", blogLostExactly(1), 1,
       true},
      {"blogTitlesZeroByte", false, Failure::ServiceFault, "blog_output_titlelist=zero-byte", blogLostExactly(1), 1,
       true},
      // Answers that come whole but are no article (nothing, noise, a zero
      // byte, the markers out of order): each of the six posts keeps its page
      // and pictures and counts as one file not saved.
      {"blogArticlesEmpty", false, Failure::ServiceFault, "blog_output_data=empty", blogLostExactly(6)},
      {"blogArticlesRandom", false, Failure::ServiceFault, "blog_output_data=random", blogLostExactly(6)},
      {"blogArticlesZeroByte", false, Failure::ServiceFault, "blog_output_data=zero-byte", blogLostExactly(6)},
      {"blogArticlesMangled", false, Failure::ServiceFault, "blog_output_data=mangle", blogLostExactly(6)},
      // A page of markup without the article: the service's word that it is
      // not there, which the stub page stands for only where no page was.
      {"blogArticlesSayGone", false, Failure::ServiceFault, "blog_output_data=status:200", blogLostExactly(6)},
      // Comment answers that are no comment page (nothing, noise, a zero
      // byte, a list left open): both pages of the post with comments count,
      // and its page keeps the comments it had.
      {"blogCommentsEmpty", false, Failure::ServiceFault, "blog_get_data=empty", blogLostExactly(2)},
      {"blogCommentsRandom", false, Failure::ServiceFault, "blog_get_data=random", blogLostExactly(2)},
      {"blogCommentsZeroByte", false, Failure::ServiceFault, "blog_get_data=zero-byte", blogLostExactly(2)},
      {"blogCommentsMangled", false, Failure::ServiceFault, "blog_get_data=mangle", blogLostExactly(2)},
      // An album or photo list answered whole with no list in it is no
      // space without albums, no album without photos: the listing says it
      // was not read, and the photos saved before stay.
      {"albumListEmpty", true, Failure::ServiceFault, "fcg_list_album=empty", albumListLost},
      {"albumListRandom", true, Failure::ServiceFault, "fcg_list_album=random", albumListLost},
      {"photoListsEmpty", true, Failure::ServiceFault, "fcg_list_photo=empty", photoListsLost},
      {"photoListsErrorPage", true, Failure::ServiceFault, "fcg_list_photo=status:200", photoListsLost},
      {"photosFail", true, Failure::ServiceFault, "^/media/photo/=status:500", photosLost},
      {"photosCutShort", true, Failure::ServiceFault, "^/media/photo/=reset-mid", photosLost},
  };
}

class FailingRerun : public ::testing::TestWithParam<RerunCase> {};

// A small file system of its own at a folder, for as long as it lives;
// mounting needs the privilege to, so the case is skipped without it.
class SmallDisk {
 public:
  // Nothing is mounted for an empty `at`.
  explicit SmallDisk(std::string at) : at_(std::move(at)) {
    mounted_ = !at_.empty() && mount("tmpfs", at_.c_str(), "tmpfs", 0, "size=2m") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // Fills what room is left with one file.
  void Fill() const {
    std::ofstream filler(at_ + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
    }
  }

 private:
  std::string at_;
  bool mounted_ = false;
};

TEST_P(FailingRerun, KeepsTheGoodTreeByteForByteAndSaysSo) {
  const RerunCase& c = GetParam();
  const Chain chain = c.albums ? AlbumChain(false) : BlogChain(false);
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = HostRoot(sandbox, chain);
  const SmallDisk disk(c.failure == Failure::FullDisk ? sandbox.path() + "/save" : "");
  if (c.failure == Failure::FullDisk && !disk.mounted()) GTEST_SKIP() << "no small file system can be mounted here";
  const BoundedRun good = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(good.ended && good.status == 0) << good.out;
  const Snapshot goodBook = TakeSnapshot(root, sim.url());
  const Snapshot goodTree = WithoutBookBytes(goodBook);

  // The re-run fetches every picture and photo again (--full): by default
  // the folder's record would leave those the good run saved.
  BoundedRun rerun;
  const ChainRunner fullRerun = CliRunner({"--full"});
  if (c.failure == Failure::FileSizeLimit) {
    std::vector<std::string> argv = CliArgs(chain, sim.url(), sandbox.SaveLocation());
    argv.insert(argv.begin() + 1, "--full");
    rerun = RunBounded(
        [&argv](int outFd) {
          signal(SIGXFSZ, SIG_IGN);
          const rlimit limit{2000, 2000};
          setrlimit(RLIMIT_FSIZE, &limit);
          dup2(outFd, STDOUT_FILENO);
          std::vector<char*> args;
          for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
          args.push_back(nullptr);
          execv(args[0], args.data());
          return 127;
        },
        sandbox.WorkDir(), kRunBoundSeconds);
  } else if (c.failure == Failure::FullDisk) {
    disk.Fill();
    rerun = fullRerun(chain, sim.url(), sandbox);
  } else {
    sim.AddFault(c.faultRule);
    rerun = fullRerun(chain, sim.url(), sandbox);
  }
  ASSERT_TRUE(rerun.ended) << rerun.out;
  EXPECT_EQ(rerun.status, 1) << rerun.out;
  const Snapshot after = WithoutBookBytes(TakeSnapshot(root, sim.url()));
  EXPECT_EQ(DescribeDifference(goodTree, after), "");
  if (c.keepsBook) {
    EXPECT_EQ(DescribeDifference(goodBook, TakeSnapshot(root, sim.url())), "");
  }
  EXPECT_EQ(Temporaries(root), std::vector<std::string>{});

  // The loss is said: one error box instead of the completion notice, or
  // the completion notice with the count of what failed.
  const std::vector<std::string> lines = MessageLines(rerun.out);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return std::regex_match(line, std::regex(c.saying)); }),
            c.sayings)
      << rerun.out;
  if (c.failure != Failure::ServiceFault) {
    EXPECT_FALSE(Contains(rerun.out, "提示: 日志下载完成！")) << rerun.out;
    EXPECT_FALSE(Contains(rerun.out, "提示: 下载完成")) << rerun.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Failures, FailingRerun, ::testing::ValuesIn(RerunCases()),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Two runs on one root at once.

struct PairCase {
  std::string name;
  bool firstAlbums;
  bool secondAlbums;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class TwoRunsOnOneRoot : public ::testing::TestWithParam<PairCase> {};

TEST_P(TwoRunsOnOneRoot, EndWithTheReferenceTreeOrARefusal) {
  const PairCase& c = GetParam();
  const Chain chains[2] = {c.firstAlbums ? AlbumChain(false) : BlogChain(false),
                           c.secondAlbums ? AlbumChain(false) : BlogChain(false)};
  const Snapshot references[2] = {ReferenceTree(chains[0]), ReferenceTree(chains[1])};
  // Some latency, so the two runs overlap.
  SimServer sim({"--latency-ms", "20"});
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  BoundedRun runs[2];
  {
    std::jthread first([&] { runs[0] = RunChainCli(chains[0], sim.url(), sandbox); });
    runs[1] = RunChainCli(chains[1], sim.url(), sandbox);
  }
  const std::string refusal = "提示: 另一个下载正在使用这个文件夹，请等它结束后再试：";
  Snapshot expected;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(runs[i].ended) << runs[i].out;
    if (Contains(runs[i].out, refusal)) {
      EXPECT_EQ(runs[i].status, 1) << runs[i].out;
      continue;
    }
    EXPECT_EQ(runs[i].status, 0) << runs[i].out;
    EXPECT_EQ(MessageMismatch(MessageLines(runs[i].out), chains[i].messages("", NoFault())), "") << runs[i].out;
    expected.insert(references[i].begin(), references[i].end());
  }
  const Snapshot tree = WithoutBookBytes(TakeSnapshot(HostRoot(sandbox, chains[0]), sim.url()));
  // A refused run may have left what it wrote before it was refused; every
  // file of a run that ended saved is there with its reference bytes.
  for (const auto& [path, entry] : expected) {
    ASSERT_TRUE(tree.count(path)) << path;
    EXPECT_EQ(tree.at(path), entry) << path;
  }
  if (!Contains(runs[0].out, refusal) && !Contains(runs[1].out, refusal)) {
    EXPECT_EQ(DescribeDifference(expected, tree), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, TwoRunsOnOneRoot,
                         ::testing::Values(PairCase{"blogAndBlog", false, false},
                                           PairCase{"albumsAndAlbums", true, true},
                                           PairCase{"blogAndAlbums", false, true}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Runs stopped by a signal.

struct SignalCase {
  std::string name;
  bool albums;
  int signal;
  std::string dripRule;  // keeps the files' transfers under way
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class StoppedBySignal : public ::testing::TestWithParam<SignalCase> {};

TEST_P(StoppedBySignal, EndsAt128PlusTheSignalWithoutTemporaries) {
  const SignalCase& c = GetParam();
  const Chain chain = c.albums ? AlbumChain(false) : BlogChain(false);
  SimServer sim({"--fault", c.dripRule});
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = HostRoot(sandbox, chain);
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t pid = StartChild(CliArgs(chain, sim.url(), sandbox.SaveLocation()), out[1], -1);
  close(out[1]);
  ASSERT_GT(pid, 0);
  // Stopped while files stream into their temporaries.
  const bool streaming = WaitFor([&] { return HasTemporary(root); }, 2 * kPatience);
  kill(pid, c.signal);
  int status = 0;
  const bool ended =
      WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(kRunBoundSeconds));
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  std::string text;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  close(out[0]);

  EXPECT_TRUE(streaming) << "no temporary file appeared";
  ASSERT_TRUE(ended) << text;
  ASSERT_TRUE(WIFEXITED(status)) << text;
  EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << text;
  EXPECT_EQ(Temporaries(root), std::vector<std::string>{}) << text;
  for (const std::string& line : MessageLines(text))
    EXPECT_TRUE(line.rfind("提示: 下载完成", 0) != 0 && line.rfind("提示: 日志下载完成", 0) != 0) << text;
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedBySignal,
                         ::testing::Values(SignalCase{"photosSigint", true, SIGINT, "^/media/photo/=drip:1000"},
                                           SignalCase{"photosSigterm", true, SIGTERM, "^/media/photo/=drip:1000"},
                                           SignalCase{"blogSigint", false, SIGINT, "^/media/blog/=drip:1000"},
                                           SignalCase{"blogSigterm", false, SIGTERM, "^/media/blog/=drip:1000"}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Leftovers of runs that were killed.

struct LeftoverCase {
  std::string name;
  bool albums;
  int kills;  // runs killed (SIGKILL) while their files streamed in; 0: leftovers planted only
};

void PrintTo(const LeftoverCase& c, std::ostream* os) { *os << c.name; }

class LeftTemporaries : public ::testing::TestWithParam<LeftoverCase> {};

// Names as the program gives its temporaries, ending in a dot no saved file has.
std::string PlantTemporary(const fs::path& folder, const std::string& hex) {
  fs::create_directories(folder);
  const fs::path at = folder / ("~qzdl" + hex + ".part.");
  std::ofstream(at, std::ios::binary) << "half a picture";
  return at.string();
}

TEST_P(LeftTemporaries, GoAtTheNextRunAndNothingOutsideTheRoot) {
  const LeftoverCase& c = GetParam();
  const Chain chain = c.albums ? AlbumChain(false) : BlogChain(false);
  const Snapshot reference = ReferenceTree(chain);
  SimServer sim({"--fault", c.albums ? "^/media/photo/=drip:1000" : "^/media/blog/=drip:1000"});
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = HostRoot(sandbox, chain);
  for (int k = 0; k < c.kills; ++k) {
    const std::vector<std::string> before = Temporaries(root);
    const pid_t pid = StartChild(CliArgs(chain, sim.url(), sandbox.SaveLocation()), -1, -1);
    ASSERT_GT(pid, 0);
    // Killed while a file streams into a temporary of its own (the run
    // itself may have removed those of the run before).
    const bool streaming = WaitFor(
        [&] {
          for (const std::string& name : Temporaries(root))
            if (std::find(before.begin(), before.end(), name) == before.end()) return true;
          return false;
        },
        2 * kPatience);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(streaming) << "run " << k + 1 << " made no temporary file";
  }
  sim.ClearFaults();

  // Leftovers in the root, in a folder of the download and deeper down; one
  // in a folder outside, reached through a link in the root.
  const std::string folder = c.albums ? "旅行" : "生活";
  PlantTemporary(root, "0123456789abcdef");
  PlantTemporary(fs::path(root) / folder, "fedcba9876543210");
  PlantTemporary(fs::path(root) / "旧" / "更深", "00000000000000ff");
  const std::string outside = sandbox.path() + "/outside";
  const std::string outsideTemporary = PlantTemporary(outside, "ffffffffffffffff");
  fs::create_directory_symlink(outside, fs::path(root) / "链接");
  ASSERT_GE(Temporaries(root).size(), 3u);

  const BoundedRun run = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(run.ended) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(MessageMismatch(MessageLines(run.out), chain.messages("", NoFault())), "") << run.out;
  EXPECT_EQ(Temporaries(root), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_symlink(fs::path(root) / "链接"));
  std::ifstream kept(outsideTemporary, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "half a picture");
  // The download itself is whole.
  const Snapshot tree = WithoutBookBytes(TakeSnapshot(root, sim.url()));
  for (const auto& [path, entry] : reference) {
    ASSERT_TRUE(tree.count(path)) << path;
    EXPECT_EQ(tree.at(path), entry) << path;
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LeftTemporaries,
                         ::testing::Values(LeftoverCase{"blogPlanted", false, 0},
                                           LeftoverCase{"photosPlanted", true, 0},
                                           LeftoverCase{"blogKilledTwice", false, 2},
                                           LeftoverCase{"photosKilledFiveTimes", true, 5}),
                         [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A save location whose folders do not exist yet.

class MissingFolders : public ::testing::TestWithParam<bool> {};

TEST_P(MissingFolders, AreMadeAndTheDownloadLandsThere) {
  const Chain chain = GetParam() ? AlbumChain(false) : BlogChain(false);
  const Snapshot reference = ReferenceTree(chain);
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string location = sandbox.path() + "/save/新/a/b/";
  const BoundedRun run = RunProgramBounded(CliArgs(chain, sim.url(), location), sandbox.WorkDir(), kRunBoundSeconds);
  ASSERT_TRUE(run.ended) << run.out;
  EXPECT_EQ(run.status, 0) << run.out;
  // The download root is opened where it was made.
  std::vector<std::string> expected = chain.messages("", NoFault());
  for (std::string& line : expected)
    if (line.rfind("打开: ", 0) == 0) line = Exactly("打开: " + location + chain.qq);
  EXPECT_EQ(MessageMismatch(MessageLines(run.out), expected), "") << run.out;
  EXPECT_EQ(DescribeDifference(reference, WithoutBookBytes(TakeSnapshot(location + chain.qq, sim.url()))), "");
}

INSTANTIATE_TEST_SUITE_P(Chains, MissingFolders, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "albums" : "blog"; });

// ---------------------------------------------------------------------------
// A download folder that takes no new file.

// Makes a folder read-only for as long as it lives: a read-only view of it
// mounted over itself (the one way that binds a privileged user too), else,
// for an ordinary user, its permissions.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string at) : at_(std::move(at)) {
    if (geteuid() != 0) {
      done_ = chmod(at_.c_str(), 0555) == 0;
      return;
    }
    mounted_ = mount(at_.c_str(), at_.c_str(), nullptr, MS_BIND, nullptr) == 0;
    done_ = mounted_ && mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    if (geteuid() != 0) chmod(at_.c_str(), 0755);
  }
  bool done() const { return done_; }

 private:
  std::string at_;
  bool mounted_ = false;
  bool done_ = false;
};

class ReadOnlyRoot : public ::testing::TestWithParam<bool> {};

// No other run is waited for and none is blamed: the action stops at once
// with a notice that says why, the earlier tree untouched, exit 1.
TEST_P(ReadOnlyRoot, IsRefusedAtOnceWithItsOwnNotice) {
  const Chain chain = GetParam() ? AlbumChain(false) : BlogChain(false);
  SimServer sim;
  ASSERT_TRUE(sim.running());
  Sandbox sandbox;
  const std::string root = HostRoot(sandbox, chain);
  const BoundedRun good = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(good.ended && good.status == 0) << good.out;
  const Snapshot goodTree = WithoutBookBytes(TakeSnapshot(root, sim.url()));
  const ReadOnlyFolder readOnly(root);
  if (!readOnly.done()) GTEST_SKIP() << "the folder cannot be made read-only here";

  const BoundedRun rerun = RunChainCli(chain, sim.url(), sandbox);
  ASSERT_TRUE(rerun.ended) << rerun.out;
  EXPECT_EQ(rerun.status, 1) << rerun.out;
  const std::vector<std::string> lines = MessageLines(rerun.out);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "提示: 无法写入这个文件夹（只读或没有权限）：" + root), lines.end())
      << rerun.out;
  EXPECT_FALSE(Contains(rerun.out, "另一个下载")) << rerun.out;
  EXPECT_EQ(DescribeDifference(goodTree, WithoutBookBytes(TakeSnapshot(root, sim.url()))), "");
}

INSTANTIATE_TEST_SUITE_P(Chains, ReadOnlyRoot, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "albums" : "blog"; });

}  // namespace
}  // namespace qz::test
