// The remembered sign-in on disk: what goes in comes back, the file is the
// owner's alone from its first byte, links are never followed, and a file
// others could have read or written, or that is no session file, is not
// believed.

#include "session/session_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/file_system.h"
#include "support/env_override.h"
#include "support/read_file_bytes.h"
#include "support/temp_dir.h"
#include "support/make_cookie.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using Outcome = SessionStore::Outcome;

constexpr int64_t kNow = 1'800'000'000;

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

int ModeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

void WriteRaw(const std::string& path, const std::string& bytes, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  chmod(path.c_str(), mode);
}

void ExpectSameCookies(const Session& a, const Session& b) {
  ASSERT_EQ(a.cookies.size(), b.cookies.size());
  for (size_t i = 0; i < a.cookies.size(); ++i) {
    const Cookie& x = a.cookies[i];
    const Cookie& y = b.cookies[i];
    SCOPED_TRACE(x.name);
    EXPECT_EQ(x.domain, y.domain);
    EXPECT_EQ(x.path, y.path);
    EXPECT_EQ(x.name, y.name);
    EXPECT_EQ(x.value, y.value);
    EXPECT_EQ(x.secure, y.secure);
    EXPECT_EQ(x.httpOnly, y.httpOnly);
    EXPECT_EQ(x.expires, y.expires);
  }
}

// Restores the process's umask when the test ends.
class UmaskOverride {
 public:
  explicit UmaskOverride(mode_t mask) : old_(umask(mask)) {}
  ~UmaskOverride() { umask(old_); }

 private:
  mode_t old_;
};

TEST(SessionStoreTest, RoundTripKeepsEveryCookieAndMakesPrivateFolders) {
  TempDir dir;
  // Even with nothing masked off by the umask, nobody else may look.
  UmaskOverride open(0);
  const SessionStore store(dir.path() + "/not/yet/there/qzdl");
  ASSERT_EQ(store.Load(kNow).outcome, Outcome::Nothing);
  ASSERT_EQ(store.Save(SignedIn()), Outcome::Done);
  EXPECT_EQ(ModeOf(store.FilePath()), 0600);
  EXPECT_EQ(ModeOf(store.Folder()), 0700);
  EXPECT_EQ(ModeOf(dir.path() + "/not"), 0700);

  const SessionStore::Loaded loaded = store.Load(kNow);
  ASSERT_EQ(loaded.outcome, Outcome::Done);
  ExpectSameCookies(loaded.session, SignedIn());
  EXPECT_EQ(loaded.session.Uin(), "10001");
  EXPECT_EQ(RequestToken(loaded.session), RequestToken(SignedIn()));

  // Saving again replaces the file whole, and nothing else is left beside it.
  Session other = SignedIn();
  other.Set(test::MakeCookie(".qq.com", "uin", "o0020002"));
  ASSERT_EQ(store.Save(other), Outcome::Done);
  EXPECT_EQ(store.Load(kNow).session.Uin(), "20002");
  EXPECT_EQ(std::distance(fs::directory_iterator(store.Folder()), fs::directory_iterator()), 1);
}

TEST(SessionStoreTest, TheFileIsPrivateWhileItIsBeingWritten) {
  // The temporary the bytes go to is created 0600, not opened to the umask
  // and closed down later: at no moment can another user open it.
  TempDir dir;
  UmaskOverride open(0);
  files::NewFile file;
  ASSERT_TRUE(file.OpenInHostFolder(dir.path(), 0600));
  ASSERT_TRUE(file.Write("secret"));
  int temporaries = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    ++temporaries;
    EXPECT_EQ(ModeOf(entry.path().string()), 0600) << entry.path();
  }
  EXPECT_EQ(temporaries, 1);
  ASSERT_TRUE(file.CommitHost(dir.path() + "/session"));
  EXPECT_EQ(ModeOf(dir.path() + "/session"), 0600);
}

TEST(SessionStoreTest, FilesThatAreNotBelieved) {
  const std::string good = SessionStore::Serialize(SignedIn());
  const struct Case {
    const char* what;
    std::function<void(const std::string& file, const std::string& folder)> put;
    Outcome expected;
  } cases[] = {
      {"nothing there", [](auto&, auto&) {}, Outcome::Nothing},
      {"readable by others", [&](auto& f, auto&) { WriteRaw(f, good, 0644); }, Outcome::NotPrivate},
      {"writable by the group", [&](auto& f, auto&) { WriteRaw(f, good, 0620); }, Outcome::NotPrivate},
      {"a link to a private file",
       [&](auto& f, auto& d) {
         WriteRaw(d + "/elsewhere", good, 0600);
         fs::create_symlink(d + "/elsewhere", f);
       },
       Outcome::Link},
      {"a dangling link", [](auto& f, auto& d) { fs::create_symlink(d + "/gone", f); }, Outcome::Link},
      {"a folder", [](auto& f, auto&) { fs::create_directory(f); }, Outcome::Unreadable},
      {"a pipe", [](auto& f, auto&) { mkfifo(f.c_str(), 0600); }, Outcome::Unreadable},
      {"empty", [](auto& f, auto&) { WriteRaw(f, "", 0600); }, Outcome::Unreadable},
      {"garbage", [](auto& f, auto&) { WriteRaw(f, "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, 0600); }, Outcome::Unreadable},
      {"cookies but nobody signed in",
       [](auto& f, auto&) { WriteRaw(f, ".qq.com\tTRUE\t/\tFALSE\t0\tpt2gguin\to0010001\n", 0600); },
       Outcome::Unreadable},
      {"one line broken off", [&](auto& f, auto&) { WriteRaw(f, good + ".qq.com\tTRUE\t/\tFALSE\t0\tuin", 0600); },
       Outcome::Unreadable},
      {"the keys expired",
       [](auto& f, auto&) {
         Session s;
         s.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
         s.Set(test::MakeCookie(".qq.com", "skey", "k", kNow - 1));
         WriteRaw(f, SessionStore::Serialize(s), 0600);
       },
       Outcome::Expired},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const SessionStore store(dir.path());
    c.put(store.FilePath(), dir.path());
    const SessionStore::Loaded loaded = store.Load(kNow);
    EXPECT_EQ(loaded.outcome, c.expected);
    EXPECT_TRUE(loaded.session.empty());
    if (c.expected != Outcome::Nothing) {
      EXPECT_FALSE(DescribeLoad(c.expected).empty());
    }
  }
}

TEST(SessionStoreTest, AFileOfAnotherUserIsNotBelieved) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file away";
  TempDir dir;
  const SessionStore store(dir.path());
  WriteRaw(store.FilePath(), SessionStore::Serialize(SignedIn()), 0600);
  ASSERT_EQ(chown(store.FilePath().c_str(), 65534, 65534), 0);
  EXPECT_EQ(store.Load(kNow).outcome, Outcome::NotPrivate);
}

TEST(SessionStoreTest, ALinkIsNeitherWrittenThroughNorReplacedAndForgetRemovesOnlyIt) {
  TempDir dir;
  const SessionStore store(dir.path());
  const std::string target = dir.path() + "/target";
  WriteRaw(target, "keep me", 0644);
  fs::create_symlink(target, store.FilePath());

  EXPECT_EQ(store.Save(SignedIn()), Outcome::Link);
  EXPECT_EQ(ReadFileBytes(target), "keep me");
  EXPECT_TRUE(fs::is_symlink(store.FilePath()));

  EXPECT_EQ(store.Forget(), Outcome::Done);
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(store.FilePath())));
  EXPECT_EQ(ReadFileBytes(target), "keep me");
}

TEST(SessionStoreTest, ForgetLeavesNoFile) {
  TempDir dir;
  const SessionStore store(dir.path() + "/qzdl");
  EXPECT_EQ(store.Forget(), Outcome::Nothing);
  ASSERT_EQ(store.Save(SignedIn()), Outcome::Done);
  EXPECT_EQ(store.Forget(), Outcome::Done);
  EXPECT_FALSE(fs::exists(fs::symlink_status(store.FilePath())));
  EXPECT_EQ(store.Load(kNow).outcome, Outcome::Nothing);
}

TEST(SessionStoreTest, NothingIsSavedForASessionNotSignedInOrWithoutAFolder) {
  TempDir dir;
  Session half;
  half.Set(test::MakeCookie(".qq.com", "uin", "o0010001"));
  EXPECT_EQ(SessionStore(dir.path()).Save(half), Outcome::Failed);
  EXPECT_FALSE(fs::exists(dir.path() + "/session"));
  EXPECT_EQ(SessionStore(std::string()).Save(SignedIn()), Outcome::Failed);
  EXPECT_EQ(SessionStore(std::string()).Load(kNow).outcome, Outcome::Nothing);
}

TEST(SessionStoreTest, TheUsersFolder) {
  EnvOverride home("HOME", "/home/someone");
  {
    EnvOverride config("XDG_CONFIG_HOME", "/cfg/");
    EXPECT_EQ(SessionStore::ForUser().FilePath(), "/cfg/qzdl/session");
  }
  for (const std::optional<std::string>& config :
       {std::optional<std::string>(), std::optional<std::string>(""), std::optional<std::string>("relative/cfg")}) {
    EnvOverride set("XDG_CONFIG_HOME", config);
    EXPECT_EQ(SessionStore::ForUser().FilePath(), "/home/someone/.config/qzdl/session") << config.value_or("unset");
  }
  EnvOverride noConfig("XDG_CONFIG_HOME", std::nullopt);
  EnvOverride noHome("HOME", std::nullopt);
  EXPECT_EQ(SessionStore::ForUser().FilePath(), "");
}

TEST(SessionStoreTest, TheFileIsACookiesFile) {
  Session s;
  Cookie httpOnly = test::MakeCookie(".qq.com", "p_skey", "k1", 1900000000);
  httpOnly.httpOnly = true;
  s.Set(httpOnly);
  s.Set(test::MakeCookie("127.0.0.1", "uin", "o0010001"));
  const std::string bytes = SessionStore::Serialize(s);
  EXPECT_NE(bytes.find("#HttpOnly_.qq.com\tTRUE\t/\tFALSE\t1900000000\tp_skey\tk1\n"), std::string::npos) << bytes;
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
    EXPECT_EQ(SessionStore::Parse(c.bytes, s), c.ok);
    EXPECT_EQ(s.cookies.size(), c.cookies);
  }
}

TEST(SessionStoreTest, AValueWithALineBreakCannotSmuggleInACookie) {
  Session s = SignedIn();
  s.Set(test::MakeCookie(".qq.com", "note", "x\n.qq.com\tTRUE\t/\tFALSE\t0\tuin\to0666"));
  s.Set(test::MakeCookie(".qq.com", "tabbed", "a\tb"));
  Session back;
  ASSERT_TRUE(SessionStore::Parse(SessionStore::Serialize(s), back));
  ExpectSameCookies(back, SignedIn());
}

}  // namespace
}  // namespace qz::test
