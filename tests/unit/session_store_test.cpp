// The remembered sign-in on disk: what goes in comes back, the file is the
// owner's alone from its first byte, links are never followed, and a file
// others could have read or written, or that is no session file, is not
// believed.

#include "session/session_store.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>

#include "platform/file_system.h"
#include "platform/host_path.h"
#include "support/env_override.h"
#include "support/make_cookie.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Outcome = SessionStore::Outcome;

// A fixed clock in seconds, passed to every Load so that expiry checks do not depend on the real
// time; cookie expiries in these tests are set relative to it.
constexpr int64_t kNow = 1'800'000'000;

// A signed-in session with cookies on several domains. p_skey expires an hour after kNow and has
// both the httpOnly and secure flags set, so a round trip must keep its expiry and both flags. The
// last cookie is on a bare address host.
Session SignedIn() {
  Session s;
  s.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
  s.Set(test::MakeCookie(".qq.com", "skey", "@AbCdEf12"));
  Cookie pskey =
      test::MakeCookie("qzone.qq.com", "p_skey", "Qx9-Rk*0pLm3zZ_vB7wY2nT5sE8hJ4cF6gD1aK0uI3oP", kNow + 3600);
  pskey.httpOnly = true;
  pskey.secure = true;
  s.Set(pskey);
  s.Set(test::MakeCookie("127.0.0.1", "p_uin", "o0010001"));
  return s;
}

// Host paths are UTF-8; on Windows a narrow name would be read otherwise.
fs::path Host(const std::string& path) { return host::PathFromUtf8(path); }

// Windows keeps no POSIX owner and mode bits: the cases that check them, or
// that make a file others may read, run on POSIX systems only.
constexpr const char* kNoPosixModes = "Windows keeps no POSIX owner and mode bits";

// A file as the store itself would leave it: on POSIX the owner's alone.
void WritePrivate(const std::string& path, const std::string& bytes) {
  // The ofstream temporary is destroyed at the end of this statement, so the file is complete and
  // closed before its mode is changed.
  std::ofstream(Host(path), std::ios::binary) << bytes;
#ifndef _WIN32
  // 0600 is the mode the store writes, so on POSIX Load takes this file as private.
  chmod(path.c_str(), 0600);
#endif
}

// A symbolic link at `link`; false when this system makes none here (Wine
// does not).
bool MakeLink(const std::string& target, const std::string& link) {
  std::error_code ec;
  fs::create_symlink(Host(target), Host(link), ec);
  // The error_code overload reports a failure instead of throwing, so callers can skip the case.
  return !ec;
}

#ifndef _WIN32
int ModeOf(const std::string& path) {
  struct stat st {};
  // lstat rather than stat, so a link reports its own mode and not its target's. The mask keeps
  // the permission, setuid, setgid and sticky bits, and -1 means the path could not be examined.
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void WriteRaw(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  // Setting the mode after writing makes it exact, whatever the umask is.
  chmod(path.c_str(), mode);
}

// Restores the process's umask when the test ends.
class UmaskOverride {
 public:
  // umask returns the previous mask, and the destructor puts it back.
  explicit UmaskOverride(mode_t mask) : old_(umask(mask)) {}
  ~UmaskOverride() { umask(old_); }

 private:
  mode_t old_;
};
#endif

void ExpectSameCookies(const Session& a, const Session& b) {
  ASSERT_EQ(a.cookies.size(), b.cookies.size());
  // Cookies are compared pairwise by index, so the order in which they were set must survive the
  // store.
  for (size_t i = 0; i < a.cookies.size(); ++i) ExpectSameCookie(a.cookies[i], b.cookies[i]);
}

TEST(SessionStoreTest, RoundTripKeepsEveryCookieAndMakesTheFolders) {
  TempDir dir;
  // A user's folder is often named in Chinese (on Windows the store lies
  // below the user's profile folder).
  const SessionStore store(dir.path() + "/not/yet/张三/qzdl");
  // Before any save, Load reports Nothing. Save must then create all the missing folders above the
  // file, including the one with a Chinese name.
  ASSERT_EQ(store.Load(kNow).outcome, Outcome::Nothing);
  ASSERT_EQ(store.Save(SignedIn()), Outcome::Done);
  EXPECT_TRUE(fs::is_regular_file(Host(store.FilePath())));

  const SessionStore::Loaded loaded = store.Load(kNow);
  ASSERT_EQ(loaded.outcome, Outcome::Done);
  ExpectSameCookies(loaded.session, SignedIn());
  EXPECT_EQ(loaded.session.Uin(), "10001");
  // The request token derived from the cookies must also come back unchanged.
  EXPECT_EQ(RequestToken(loaded.session), RequestToken(SignedIn()));

  // Saving again replaces the file whole, and nothing else is left beside it.
  Session other = SignedIn();
  other.Set(test::MakeCookie(".qq.com", "uin", "o0020002"));
  ASSERT_EQ(store.Save(other), Outcome::Done);
  EXPECT_EQ(store.Load(kNow).session.Uin(), "20002");
  // Exactly one entry in the folder: the replacing save leaves no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Host(store.Folder())), fs::directory_iterator()), 1);
}

TEST(SessionStoreTest, TheFileAndTheFoldersMadeAreTheOwnersAlone) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPosixModes << "; the store's folder inherits the access list of the user's profile";
#else
  TempDir dir;
  // Even with nothing masked off by the umask, nobody else may look.
  UmaskOverride open(0);
  const SessionStore store(dir.path() + "/not/yet/there/qzdl");
  ASSERT_EQ(store.Save(SignedIn()), Outcome::Done);
  EXPECT_EQ(ModeOf(store.FilePath()), 0600);
  EXPECT_EQ(ModeOf(store.Folder()), 0700);
  // The intermediate folders the store creates are 0700 as well, not only the last one.
  EXPECT_EQ(ModeOf(dir.path() + "/not"), 0700);
#endif
}

TEST(SessionStoreTest, TheFileIsPrivateWhileItIsBeingWritten) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPosixModes;
#else
  // The temporary the bytes go to is created 0600, not opened to the umask
  // and closed down later: at no moment can another user open it.
  TempDir dir;
  UmaskOverride open(0);
  files::NewFile file;
  // Creates the temporary inside the folder with the given mode from the start.
  ASSERT_TRUE(file.OpenInHostFolder(dir.path(), 0600));
  ASSERT_TRUE(file.Write("secret"));
  int temporaries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    ++temporaries;
    EXPECT_EQ(ModeOf(entry.path().string()), 0600) << entry.path();
  }
  // Before the commit, the folder holds exactly one temporary, and it is already 0600.
  EXPECT_EQ(temporaries, 1);
  // CommitHost gives the temporary its final name, and the mode stays 0600.
  ASSERT_TRUE(file.CommitHost(dir.path() + "/session"));
  EXPECT_EQ(ModeOf(dir.path() + "/session"), 0600);
#endif
}

// Puts something at the store's file name (`file`, in `folder`); false when
// this system cannot make it.
using Put = std::function<bool(const std::string& file, const std::string& folder)>;

// Runs one case in a fresh folder: put creates something at the store's file path. Load must then
// give the expected outcome with an empty session, and each outcome other than Nothing must have a
// non-empty description.
void ExpectNotBelieved(const char* what, const Put& put, Outcome expected) {
  SCOPED_TRACE(what);
  TempDir dir;
  const SessionStore store(dir.path());
  if (!put(store.FilePath(), dir.path())) {
    // A case this system cannot build is printed and passes unchecked rather than failing.
    std::printf("  not made on this system, not checked: %s\n", what);
    return;
  }
  const SessionStore::Loaded loaded = store.Load(kNow);
  EXPECT_EQ(loaded.outcome, expected);
  EXPECT_TRUE(loaded.session.empty());
  if (expected != Outcome::Nothing) {
    EXPECT_FALSE(DescribeLoad(expected).empty());
  }
}

TEST(SessionStoreTest, FilesThatAreNotBelieved) {
  const std::string good = SessionStore::Serialize(SignedIn());
  // write makes a Put that stores the given bytes privately. The comma expression yields true
  // after WritePrivate, which returns nothing.
  auto write = [](std::string bytes) { return [bytes](auto& f, auto&) { return WritePrivate(f, bytes), true; }; };
  const struct Case {
    const char* what;
    Put put;
    Outcome expected;
  } cases[] = {
      {"nothing there", [](auto&, auto&) { return true; }, Outcome::Nothing},
      {"a folder", [](auto& f, auto&) { return fs::create_directory(Host(f)); }, Outcome::Unreadable},
      {"empty", write(""), Outcome::Unreadable},
      {"garbage", write("\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s), Outcome::Unreadable},
      {"a session behind more comment than any session has", write("#" + std::string(1 << 20, 'x') + "\n" + good),
       Outcome::Unreadable},
      {"cookies but nobody signed in", write(".qq.com\tTRUE\t/\tFALSE\t0\tpt2gguin\to0010001\n"), Outcome::Unreadable},
      {"one line broken off", write(good + ".qq.com\tTRUE\t/\tFALSE\t0\tuin"), Outcome::Unreadable},
      {"the keys expired",
       [](auto& f, auto&) {
         Session s;
         s.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
         // skey expired one second before kNow, so Load reports Expired rather than returning a
         // session.
         s.Set(test::MakeCookie(".qq.com", "skey", "k", kNow - 1));
         WritePrivate(f, SessionStore::Serialize(s));
         return true;
       },
       Outcome::Expired},
      {"a link to a private file",
       [&](auto& f, auto& d) {
         // The link points at a private, well-formed session, so only the fact that it is a link
         // gets it refused.
         WritePrivate(d + "/elsewhere", good);
         return MakeLink(d + "/elsewhere", f);
       },
       Outcome::Link},
      {"a dangling link", [](auto& f, auto& d) { return MakeLink(d + "/gone", f); }, Outcome::Link},
  };
  for (const Case& c : cases) ExpectNotBelieved(c.what, c.put, c.expected);
}

TEST(SessionStoreTest, FilesOthersCouldReachAreNotBelieved) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPosixModes << ", and makes no named pipe in a folder";
#else
  const std::string good = SessionStore::Serialize(SignedIn());
  const struct Case {
    const char* what;
    Put put;
    Outcome expected;
  } cases[] = {
      {"readable by others", [&](auto& f, auto&) { return WriteRaw(f, good, 0644), true; }, Outcome::NotPrivate},
      {"writable by the group", [&](auto& f, auto&) { return WriteRaw(f, good, 0620), true; }, Outcome::NotPrivate},
      {"a pipe", [](auto& f, auto&) { return mkfifo(f.c_str(), 0600) == 0; }, Outcome::Unreadable},
  };
  // Modes 0644 and 0620 each give NotPrivate even though the bytes are a good session. A FIFO at
  // the file path gives Unreadable.
  for (const Case& c : cases) ExpectNotBelieved(c.what, c.put, c.expected);
#endif
}

TEST(SessionStoreTest, AFileOfAnotherUserIsNotBelieved) {
#ifdef _WIN32
  GTEST_SKIP() << kNoPosixModes;
#else
  // Only root can change a file's owner, so other users skip this test.
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
  TempDir dir;
  const SessionStore store(dir.path());
  WriteRaw(store.FilePath(), SessionStore::Serialize(SignedIn()), 0600);
  // The file keeps mode 0600 but belongs to another user id, so ownership alone makes it
  // NotPrivate.
  ASSERT_EQ(chown(store.FilePath().c_str(), 65534, 65534), 0);
  EXPECT_EQ(store.Load(kNow).outcome, Outcome::NotPrivate);
#endif
}

TEST(SessionStoreTest, ALinkIsNeitherWrittenThroughNorReplacedAndForgetRemovesOnlyIt) {
  TempDir dir;
  const SessionStore store(dir.path());
  const std::string target = dir.path() + "/target";
  WritePrivate(target, "keep me");
  // Where no symbolic link can be made, the test is skipped.
  if (!MakeLink(target, store.FilePath())) GTEST_SKIP() << "this system makes no symbolic link here";

  // Save refuses with Link, the target keeps its bytes, and the link itself stays in place.
  EXPECT_EQ(store.Save(SignedIn()), Outcome::Link);
  EXPECT_EQ(ReadFileBytes(Host(target)), "keep me");
  EXPECT_TRUE(fs::is_symlink(Host(store.FilePath())));

  // Forget removes the link entry itself and reports Done, while its target is left untouched.
  EXPECT_EQ(store.Forget(), Outcome::Done);
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(Host(store.FilePath()))));
  EXPECT_EQ(ReadFileBytes(Host(target)), "keep me");
}

TEST(SessionStoreTest, ForgetLeavesNoFile) {
  TempDir dir;
  const SessionStore store(dir.path() + "/qzdl");
  // With no file there, Forget reports Nothing rather than a failure.
  EXPECT_EQ(store.Forget(), Outcome::Nothing);
  ASSERT_EQ(store.Save(SignedIn()), Outcome::Done);
  EXPECT_EQ(store.Forget(), Outcome::Done);
  // symlink_status does not follow links, so even a dangling link left behind would be counted.
  EXPECT_FALSE(fs::exists(fs::symlink_status(Host(store.FilePath()))));
  EXPECT_EQ(store.Load(kNow).outcome, Outcome::Nothing);
}

TEST(SessionStoreTest, NothingIsSavedForASessionNotSignedInOrWithoutAFolder) {
  TempDir dir;
  Session half;
  half.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
  // A session holding only uin counts as not signed in: Save fails and creates no file.
  EXPECT_EQ(SessionStore(dir.path()).Save(half), Outcome::Failed);
  EXPECT_FALSE(fs::exists(Host(dir.path() + "/session")));
  // An empty folder path means there is no store: Save fails and Load reports Nothing.
  EXPECT_EQ(SessionStore(std::string()).Save(SignedIn()), Outcome::Failed);
  EXPECT_EQ(SessionStore(std::string()).Load(kNow).outcome, Outcome::Nothing);
}

TEST(SessionStoreTest, TheUsersFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows the folder comes from APPDATA, checked below";
#else
  EnvOverride home("HOME", "/home/someone");
  {
    EnvOverride config("XDG_CONFIG_HOME", "/cfg/");
    // An absolute XDG_CONFIG_HOME is used as given, and its trailing slash is not doubled.
    EXPECT_EQ(SessionStore::ForUser().FilePath(), "/cfg/qzdl/session");
  }
  for (const std::optional<std::string>& config :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/cfg")}) {
    EnvOverride set("XDG_CONFIG_HOME", config);
    // An unset, empty or relative XDG_CONFIG_HOME falls back to HOME/.config.
    EXPECT_EQ(SessionStore::ForUser().FilePath(), "/home/someone/.config/qzdl/session") << config.value_or("unset");
  }
  EnvOverride noConfig("XDG_CONFIG_HOME", std::nullopt);
  EnvOverride noHome("HOME", std::nullopt);
  // With neither variable set, the file path is empty, which means there is no store.
  EXPECT_EQ(SessionStore::ForUser().FilePath(), "");
#endif
}

TEST(SessionStoreTest, TheUsersFolderOnWindows) {
#ifndef _WIN32
  GTEST_SKIP() << "APPDATA names the folder on Windows only";
#else
  // HOME and XDG_CONFIG_HOME mean nothing there.
  EnvOverride home("HOME", "/home/someone");
  // Both are set only to show that they are ignored here.
  EnvOverride config("XDG_CONFIG_HOME", "/cfg");
  const struct {
    std::optional<std::string> appData;
    const char* file;
  } cases[] = {
      {"C:\\Users\\张三\\AppData\\Roaming", "C:/Users/张三/AppData/Roaming/qzdl/session"},
      {"C:\\Users\\someone\\AppData\\Roaming\\", "C:/Users/someone/AppData/Roaming/qzdl/session"},
      {"\\\\server\\profiles\\someone", "//server/profiles/someone/qzdl/session"},
      {"AppData\\Roaming", ""},  // relative: no store
      {"\\Users\\someone", ""},  // on whichever drive is current: no store
      {"", ""},
      {std::nullopt, ""},
  };
  // Backslashes become slashes and one trailing separator is dropped. Only a drive path or a
  // server share gives a store; relative, drive-relative, empty or unset values give an empty
  // path.
  for (const auto& c : cases) {
    EnvOverride appData("APPDATA", c.appData);
    EXPECT_EQ(SessionStore::ForUser().FilePath(), c.file) << c.appData.value_or("unset");
  }
#endif
}

TEST(SessionStoreTest, TheFileIsACookiesFile) {
  Session s;
  Cookie httpOnly = test::MakeCookie(".qq.com", "p_skey", "k1", 1900000000);
  httpOnly.httpOnly = true;
  s.Set(httpOnly);
  s.Set(test::MakeCookie("127.0.0.1", "uin", "o0010001"));
  const std::string bytes = SessionStore::Serialize(s);
  // An httpOnly cookie is written with "#HttpOnly_" in front of its domain. A domain with a
  // leading dot gets TRUE in the second field, and the expiry is written as a number of seconds.
  EXPECT_NE(bytes.find("#HttpOnly_.qq.com\tTRUE\t/\tFALSE\t1900000000\tp_skey\tk1\n"), std::string::npos) << bytes;
  // A host without a leading dot gets FALSE, and this cookie, made without an expiry, is written
  // with 0.
  EXPECT_NE(bytes.find("\n127.0.0.1\tFALSE\t/\tFALSE\t0\tuin\to0010001\n"), std::string::npos) << bytes;
}

TEST(SessionStoreTest, ParseTakesCookiesFilesAndRefusesBrokenOnes) {
  const struct {
    const char* what;
    std::string bytes;
    bool ok;
    size_t cookies;
  } cases[] = {
      {"comments and blank lines", "# Netscape HTTP Cookie File\n\n# x\n", true, 0},
      {"CR LF lines", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\to1\r\n.qq.com\tTRUE\t/\tTRUE\t5\tskey\tk\r\n", true, 2},
      {"an empty value", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\t\n", true, 1},
      {"the same cookie twice keeps one", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\ta\n.qq.com\tTRUE\t/\tFALSE\t0\tuin\tb\n",
       true, 1},
      {"six fields", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\n", false, 0},
      {"eight fields", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\tv\tw\n", false, 0},
      {"a flag that is no flag", ".qq.com\tyes\t/\tFALSE\t0\tuin\tv\n", false, 0},
      {"a negative expiry", ".qq.com\tTRUE\t/\tFALSE\t-1\tuin\tv\n", false, 0},
      {"no name", ".qq.com\tTRUE\t/\tFALSE\t0\t\tv\n", false, 0},
      {"a control byte", ".qq.com\tTRUE\t/\tFALSE\t0\tuin\tv\0w\n"s, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    // Parse reports success or failure and fills the session. Every refused case ends with zero
    // cookies, and a cookie given twice is kept only once.
    EXPECT_EQ(SessionStore::Parse(c.bytes, s), c.ok);
    EXPECT_EQ(s.cookies.size(), c.cookies);
  }
}

TEST(SessionStoreTest, AValueWithALineBreakCannotSmuggleInACookie) {
  Session s = SignedIn();
  // A value with a line break that carries a forged uin line, and a value with a tab, would both
  // break the line format. The round trip must give back exactly SignedIn's cookies, so neither of
  // them comes back.
  s.Set(test::MakeCookie(".qq.com", "note", "x\n.qq.com\tTRUE\t/\tFALSE\t0\tuin\to0666"));
  s.Set(test::MakeCookie(".qq.com", "tabbed", "a\tb"));
  Session back;
  ASSERT_TRUE(SessionStore::Parse(SessionStore::Serialize(s), back));
  ExpectSameCookies(back, SignedIn());
}

}  // namespace
}  // namespace qz::test
