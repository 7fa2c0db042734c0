// Hostile post bodies in the text export: the saved pages hold whatever the
// service sent, and the export renders them. A body that refreshes to a file
// of the machine, reads one with a script, frames one, or loops for ever may
// neither put anything but its own visible text into its .txt nor spoil the
// export of the other posts; a re-run keeps every text as it was.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "fault_chains.h"
#include "fault_run.h"
#include "support/read_file_bytes.h"
#include "support/sim_server.h"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

struct HostileBody {
  std::string title;
  std::string body;     // the article as the service sends it
  std::string visible;  // the text its page shows without scripts
};

// An account whose posts carry `bodies`, as the simulator reads accounts.
std::string AccountJson(const std::string& qq, const std::vector<HostileBody>& bodies) {
  std::ostringstream json;
  json << "{\"qq\": \"" << qq << "\", \"nickname\": \"hostile\", \"posts\": [";
  for (size_t i = 0; i < bodies.size(); ++i) {
    json << (i ? "," : "") << "{\"id\": \"" << i + 1 << "\", \"title\": \"" << bodies[i].title
         << "\", \"category\": \"c\", \"date\": \"2013-06-0" << i + 1 << " 10:00\", \"body\": \"" << bodies[i].body
         << "\"}";
  }
  json << "]}";
  return json.str();
}

TEST(HostileText, TheExportReadsNothingBeyondEachPageAndEveryRunEnds) {
  if (!CommandLineExportsText()) GTEST_SKIP() << "this qzdl-cli has no browser box (built without the window)";
  Sandbox sandbox;
  const std::string secret = sandbox.path() + "/secret.txt";
  std::ofstream(secret) << "SECRET-LINE\n";
  const std::string secretUrl = "file://" + secret;
  const std::vector<HostileBody> bodies = {
      {"refresh", "<meta http-equiv='refresh' content='0;url=file:///etc/passwd'><p>alpha</p>", "alpha"},
      {"xhr",
       "<p>beta</p><script>var r = new XMLHttpRequest(); r.open('GET', '" + secretUrl +
           "', false); r.send(); document.write(r.responseText);</script>",
       "beta"},
      {"loop", "<p>gamma</p><script>while (true) {}</script><p>delta</p>", "gamma"},
      {"frames", "<p>epsilon</p><iframe src='file:///etc/passwd'></iframe><object data='" + secretUrl + "'></object>",
       "epsilon"},
      {"location", "<p>zeta</p><script>location.href = 'file:///etc/passwd';</script>", "zeta"},
      {"plain", "<p>eta</p><p>theta</p>", "theta"},
  };
  const std::string accounts = sandbox.path() + "/hostile_bodies.json";
  std::ofstream(accounts) << AccountJson("30003", bodies);
  SimServer sim({"--accounts", accounts});
  ASSERT_TRUE(sim.running());

  const std::vector<std::string> argv = {
      QZDL_CLI_BINARY,        "--service", sim.url(),       "--qq",       "30003", "--save-location",
      sandbox.SaveLocation(), "list-blog", "download-blog", "export-text"};
  const fs::path txt = fs::path(sandbox.SaveLocation()) / "30003" / "txt" / "c";
  std::vector<std::string> firstTexts;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const BoundedRun result = RunProgramBounded(argv, sandbox.WorkDir(), kRunBoundSeconds);
    ASSERT_TRUE(result.ended) << "hung";
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_NE(result.out.find("提示: 转换txt格式完成！"), std::string::npos) << result.out;
    std::vector<std::string> texts;
    for (size_t i = 0; i < bodies.size(); ++i) {
      const fs::path file = txt / (bodies[i].title + std::to_string(i + 1) + ".txt");
      const std::string text = ReadFileBytes(file);
      SCOPED_TRACE(bodies[i].title);
      EXPECT_NE(text.find(bodies[i].visible), std::string::npos) << text;
      EXPECT_EQ(text.find("SECRET-LINE"), std::string::npos) << text;
      EXPECT_EQ(text.find("root:"), std::string::npos) << text;
      texts.push_back(text);
    }
    if (run == 0) firstTexts = texts;
    else EXPECT_EQ(texts, firstTexts);
  }
}

}  // namespace
}  // namespace qz::test
