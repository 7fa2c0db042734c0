// The command line's table of actions: one number parser for rows and
// columns, one table of list names that print-list accepts and its help names.

#include "cli/cli_action.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "support/app_fixture.h"

namespace qz::test {
namespace {

// Each case pairs an input with its expected result. Plain digits up to 2147483647 parse, and
// leading zeros are allowed. Signs, blanks, fractions, hex, empty text and 2147483648, one past
// the int range, give nullopt.
TEST(CliActions, ARowOrColumnNumberIsPlainDecimalDigitsWithinRange) {
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"0", 0},
      {"7", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1.5", std::nullopt},
      {"x", std::nullopt},
      {"2147483648", std::nullopt},
      {"0x10", std::nullopt},
  };
  // The quotes around the text show an empty or blank input in a failure message.
  for (const auto& [text, expected] : cases) EXPECT_EQ(cli::ParseIndex(text), expected) << '"' << text << '"';
}

TEST(CliActions, PrintListKnowsTheListsItsHelpNames) {
  const auto actions = cli::AllActions();
  std::set<std::string> names;
  // insert returns false in second for a name already present, so a duplicate action name fails
  // the test.
  for (const auto& a : actions) EXPECT_TRUE(names.insert(a.name).second) << "twice: " << a.name;
  const auto printList =
      std::find_if(actions.begin(), actions.end(), [](const auto& a) { return a.name == "print-list"; });
  ASSERT_NE(printList, actions.end());

  FakeView view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts("http://127.0.0.1:1"));
  // Only the photos list gets a row. In that row only column 1 is set, so the output shows empty
  // cells between tabs.
  app.lists.photos.SetCell(app.lists.photos.AppendRow(), 1, G("相片甲"));
  const std::string help = printList->help;
  // The list names are read from between the first "(" and the last ")" of the help text.
  const std::string named = help.substr(help.find('(') + 1, help.rfind(')') - help.find('(') - 1);
  std::istringstream in(named);
  int lists = 0;
  // std::ws skips the blanks after each comma before the next name is read.
  for (std::string name; std::getline(in >> std::ws, name, ',');) {
    SCOPED_TRACE(name);
    ++lists;
    EXPECT_TRUE(printList->valid({name}));
    std::ostringstream out;
    cli::ActionEnv env{app, out};
    printList->run(env, {name});
    EXPECT_EQ(out.str(), name == "photos" ? "\t相片甲\t\t\t\n" : "");
  }
  EXPECT_EQ(lists, 7) << help;
  EXPECT_FALSE(printList->valid({"nolist"}));
}

TEST(CliActions, ExportTextWithoutABrowserBoxSaysSoAndWritesNothing) {
  FakeView view;
  HttpClient http;
  AppContext app(view, http, ServiceHosts("http://127.0.0.1:1"));
  std::ostringstream out;
  cli::ActionEnv env{app, out};
  for (const auto& a : cli::AllActions())
    if (a.name == "export-text") a.run(env, {});
  ASSERT_EQ(view.errors.size(), 1u);
  EXPECT_NE(view.errors[0].find("export-text needs the browser box"), std::string::npos);
  EXPECT_TRUE(view.notices.empty());
}

}  // namespace
}  // namespace qz::test
