// qzdl-cli's signed-in options: a cookies file that gives no session, a pace
// that is no number of requests a second and the window's sign-in are bad
// usage, each with a message that says why.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "session/session_store.h"
#include "support/app_fixture.h"
#include "support/make_cookie.h"
#include "support/sim_server.h"
#include "support/env_override.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

// Every run targets a port where no service is expected and ends with list-blog, so the options
// under test come before the action.
ProgramRun RunCli(const std::vector<std::string>& args) {
  std::vector<std::string> argv = {QZDL_CLI_BINARY, "--service", "http://127.0.0.1:9", "--qq", "10001"};
  argv.insert(argv.end(), args.begin(), args.end());
  argv.push_back("list-blog");
  return RunProgramWithOutputs(argv);
}

// Each bad option must end the run with usage status 2, a message naming the cause, nothing on
// stdout and no cookie value on stderr.
TEST(CliSessionOptions, RefusedWithAMessageAndNoRequest) {
  TempDir dir;
  const std::string empty = dir.path() + "/empty.txt", expired = dir.path() + "/expired.txt",
                    comments = dir.path() + "/comments.txt";
  std::ofstream(empty) << "";
  // A Netscape cookie line whose expiry, 1000 seconds after 1970, is long past. Its value must
  // never be echoed back.
  std::ofstream(expired) << ".qq.com\tTRUE\t/\tFALSE\t1000\tp_skey\tOLDSECRET\n";
  // Only the header and a blank line, which is no cookie at all.
  std::ofstream(comments) << "# Netscape HTTP Cookie File\n\n";
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"--cookies", dir.path() + "/missing.txt"}, "cannot read the cookies file"},
      {{"--cookies", dir.path()}, "cookies file"},
      {{"--cookies", empty}, "holds no valid cookie"},
      {{"--cookies", comments}, "holds no valid cookie"},
      {{"--cookies", expired}, "1 expired"},
      {{"--cookies", ""}, "--cookies needs a file"},
      {{"--pace", "0"}, "--pace takes a number"},
      {{"--pace", "-3"}, "--pace takes a number"},
      {{"--pace", "fast"}, "--pace takes a number"},
      {{"--pace", "101"}, "--pace takes a number"},
      {{"--sign-in"}, "window"},
  };
  for (const auto& c : cases) {
    const ProgramRun o = RunCli(c.args);
    const std::string what = ::testing::PrintToString(c.args);
    EXPECT_EQ(o.status, 2) << what;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << what << "\n" << o.err;
    EXPECT_EQ(o.err.find("OLDSECRET"), std::string::npos) << what;
    EXPECT_TRUE(o.out.empty()) << what << "\n" << o.out;
  }
}

TEST(CliSessionOptions, ThePaceOfTheEnvironmentFollowsTheSameRule) {
  {
    // The override lasts only for this block, so the help run below sees the environment as it
    // was.
    EnvOverride pace("QZDL_PACE", "0");
    const ProgramRun o = RunCli({});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("QZDL_PACE takes a number"), std::string::npos) << o.err;
  }
  // --help names the options and says the window signs in.
  const ProgramRun help = RunProgramWithOutputs({QZDL_CLI_BINARY, "--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"--cookies FILE", "--pace N", "--sign-in", "only the window signs in", "QZDL_PACE"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// The remembered sign-in is a cookies file the command line takes as it
// stands: written by the store, handed to --cookies, it signs the run in.
TEST(CliSessionOptions, TheRememberedSignInIsACookiesFileTheCommandLineTakes) {
  SimServer sim;
  ASSERT_TRUE(sim.running());
  TempDir dir;
  Session session;
  // The same session cookies as a signed-in browser: uin, skey and p_uin on .qq.com, and an
  // httpOnly p_skey on .qzone.qq.com.
  for (const auto& [name, value] : {std::pair{"uin", "o0010001"}, {"skey", "@sImKey01"}, {"p_uin", "o0010001"}})
    session.Set(MakeCookie(".qq.com", name, value));
  Cookie key = MakeCookie(".qzone.qq.com", "p_skey", "simPkey-0123456789");
  key.httpOnly = true;
  session.Set(key);
  const SessionStore store(dir.path() + "/store");
  // The store writes the file that FilePath names, and that file is handed to --cookies unchanged.
  ASSERT_EQ(store.Save(session), SessionStore::Outcome::Done);

  const ProgramRun o =
      RunProgramWithOutputs({QZDL_CLI_BINARY, "--service", sim.url(), "--qq", "10001", "--cookies", store.FilePath(),
                             "--pace", "100", "--save-location", dir.path() + "/", "list-blog"});
  EXPECT_EQ(o.status, 0) << o.err;
  const std::vector<std::string> log = sim.RequestLog();
  // Being signed in shows as at least one request through /proxy/ and none to the classic title
  // list.
  EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& r) { return r.find("/proxy/") == 0; }));
  for (const std::string& request : log) EXPECT_EQ(request.find("blog_output_titlelist"), std::string::npos) << request;
}

}  // namespace
}  // namespace qz::test
