// What the user passes goes in exactly or not at all: a connections count
// or a transfer time bound out of bounds, an argument that is not UTF-8, a QQ number or save location
// that GBK cannot hold. Each is refused with status 2 and a message before a
// request is made or a folder created; nothing is altered into something else.

#include <gtest/gtest.h>

#include <filesystem>

#include "support/app_fixture.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"

namespace qz::test {
namespace {

// One row of the table: the environment and options handed to qzdl-cli, and the status it must end
// with.
struct InputCase {
  const char* name;
  const char* connectionsVariable;  // nullptr: unset
  std::vector<std::string> options;
  int status;
  const char* message;                            // a part of what qzdl-cli says; empty: no refusal
  const char* transferSecondsVariable = nullptr;  // QZDL_TRANSFER_SECONDS; nullptr: unset
};

// qzdl-cli with the environment and options of `c`, standard error with its
// output.
std::string RunCli(const InputCase& c, const SimServer& sim, const std::string& save, int& status) {
  // env drops both variables first, so a value in the test's own environment cannot reach a case;
  // each case then puts back only the assignments it names.
  std::vector<std::string> args = {"/usr/bin/env", "-u", "QZDL_CONNECTIONS", "-u", "QZDL_TRANSFER_SECONDS"};
  if (c.connectionsVariable) args.push_back(std::string("QZDL_CONNECTIONS=") + c.connectionsVariable);
  if (c.transferSecondsVariable) args.push_back(std::string("QZDL_TRANSFER_SECONDS=") + c.transferSecondsVariable);
  // The shell line sends standard error into standard output, so the captured text holds the
  // refusal message. exec makes the status the CLI's own rather than the shell's.
  for (const std::string& a :
       {std::string("/bin/sh"), std::string("-c"), std::string("exec \"$0\" \"$@\" 2>&1"), std::string(QZDL_CLI_BINARY),
        std::string("--service"), sim.url(), std::string("--save-location"), save})
    args.push_back(a);
  // A case that passes its own --qq gets no default QQ number, so only the case's value is judged.
  bool hasQq = false;
  for (const std::string& o : c.options) hasQq = hasQq || o == "--qq";
  if (!hasQq) args.insert(args.end(), {"--qq", "10001"});
  // Case options come after the defaults, so a case's --save-location follows the one built from
  // `save`. The GBK and UTF-8 save-location cases expect that later value to be the one checked.
  args.insert(args.end(), c.options.begin(), c.options.end());
  // The action makes requests, so any input that gets past the checks shows up in the simulator's
  // request log.
  args.push_back("list-albums");
  return RunProgram(args, status);
}

// Every row is one qzdl-cli process. Status 2 rows must print their message and leave both the
// request log and the save folder empty. Status 0 rows must reach the service.
TEST(InputRefusal, BadInputExitsTwoBeforeAnyRequestOrFolder) {
  // The option and the variable have separate messages, so each case also shows which source was
  // judged. For example, optionOverVariable sets the variable to a valid 8 and expects the
  // option's message for 65.
  const char* const kTransferSecondsRange = "--transfer-seconds takes a number of seconds from 1 to 86400";
  const char* const kTransferSecondsVariableRange = "QZDL_TRANSFER_SECONDS takes a number of seconds from 1 to 86400";
  const std::vector<InputCase> cases = {
      {"connectionsAbc", "abc", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connectionsZero", "0", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connectionsNegative", "-3", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connections1000", "1000", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connections100000", "100000", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connectionsEmpty", "", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connectionsTrailing", "8x", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"connectionsHuge", "99999999999999999999999", {}, 2, "QZDL_CONNECTIONS takes a number from 1 to 64"},
      {"optionOverVariable", "8", {"--connections", "65"}, 2, "--connections takes a number from 1 to 64"},
      {"transferSecondsZero", nullptr, {"--transfer-seconds", "0"}, 2, kTransferSecondsRange},
      {"transferSecondsNegative", nullptr, {"--transfer-seconds", "-2"}, 2, kTransferSecondsRange},
      {"transferSecondsText", nullptr, {"--transfer-seconds", "two"}, 2, kTransferSecondsRange},
      {"transferSecondsTrailing", nullptr, {"--transfer-seconds", "2s"}, 2, kTransferSecondsRange},
      {"transferSecondsPlus", nullptr, {"--transfer-seconds", "+2"}, 2, kTransferSecondsRange},
      {"transferSecondsEmpty", nullptr, {"--transfer-seconds", ""}, 2, kTransferSecondsRange},
      {"transferSecondsOverADay", nullptr, {"--transfer-seconds", "86401"}, 2, kTransferSecondsRange},
      {"transferSecondsHuge", nullptr, {"--transfer-seconds", "99999999999999999999999"}, 2, kTransferSecondsRange},
      {"transferSecondsVariableZero", nullptr, {}, 2, kTransferSecondsVariableRange, "0"},
      {"transferSecondsVariableText", nullptr, {}, 2, kTransferSecondsVariableRange, "abc"},
      {"transferSecondsVariableHuge", nullptr, {}, 2, kTransferSecondsVariableRange, "99999999999999999999999"},
      {"transferSecondsVariableNegative", nullptr, {}, 2, kTransferSecondsVariableRange, "-1"},
      {"qqNotUtf8",
       nullptr,
       {"--qq",
        "\xFF\xFE"
        "10001"},
       2,
       "is not valid UTF-8"},
      {"qqCutSequence", nullptr, {"--qq", "10001\xE4\xB8"}, 2, "is not valid UTF-8"},
      {"qqOverlong",
       nullptr,
       {"--qq",
        "\xC0\xB1"
        "0001"},
       2,
       "is not valid UTF-8"},
      {"qqOutsideGbk", nullptr, {"--qq", "10001\xF0\x9F\x98\x80"}, 2, "--qq holds a character that GBK cannot hold"},
      {"saveOutsideGbk",
       nullptr,
       {"--save-location", "\xED\x95\x9C\xEA\xB5\xAD/"},
       2,
       "--save-location holds a character that GBK cannot hold"},
      {"saveNotUtf8", nullptr, {"--save-location", "a\x80/"}, 2, "is not valid UTF-8"},
      // The bounds themselves and GBK text pass.
      {"connectionsOne", "1", {}, 0, ""},
      {"connections64", "64", {}, 0, ""},
      {"transferSecondsOne", nullptr, {"--transfer-seconds", "1"}, 0, ""},
      {"transferSecondsADay", nullptr, {"--transfer-seconds", "86400"}, 0, ""},
      {"transferSecondsVariableOne", nullptr, {}, 0, "", "1"},
      // The option replaces the variable's value.
      {"transferSecondsOptionAfterVariable", nullptr, {"--transfer-seconds", "30"}, 0, "", "10"},
      {"gbkSaveLocation", "8", {"--save-location", "\xE6\x97\x85\xE8\xA1\x8C/"}, 0, ""},
  };
  // One simulator serves all the cases; its log is reset per case, so the empty-log check sees
  // only that case's requests.
  SimServer sim;
  ASSERT_TRUE(sim.running());
  for (const InputCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh folder per case lets the is_empty check catch any folder this run created inside it.
    TempDir dir;
    const std::string save = dir.path() + "/";
    sim.ResetLog();
    // Starting at -1 means a run that never sets the status cannot match either 0 or 2.
    int status = -1;
    const std::string out = RunCli(c, sim, save, status);
    EXPECT_EQ(status, c.status) << out;
    // Refusal must come before any work: the message appears, no request was sent, and nothing was
    // written under the save location.
    if (c.status == 2) {
      EXPECT_NE(out.find(c.message), std::string::npos) << out;
      EXPECT_TRUE(sim.RequestLog().empty());
      EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    } else {
      // A passing case must print a notice and leave at least one request in the log. This proves
      // the bound values and the GBK path were taken as given, not merely left unrefused.
      EXPECT_NE(out.find("提示: "), std::string::npos) << out;
      EXPECT_FALSE(sim.RequestLog().empty());
    }
  }
}

}  // namespace
}  // namespace qz::test
