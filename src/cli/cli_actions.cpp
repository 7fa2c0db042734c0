/*
 * Maps the names print-list accepts onto MainLists members, defines that shell row and gathers
 * every subsystem's rows in AllActions. The kLists table is read by FindList, ListNames,
 * IsListName and PrintList, so a list added to it becomes printable, validated and named in the
 * usage text at once.
 */
#include <charconv>

#include "cli/cli_action.h"
#include "platform/gbk.h"

namespace qz::cli {

namespace {

// The lists print-list can print, by the names the command line gives them.
struct NamedList {
  const char* name;
  ReportList MainLists::*list;
};
constexpr NamedList kLists[] = {
    {"blog", &MainLists::blog},     {"pictures", &MainLists::pictureQueue}, {"scan", &MainLists::scan},
    {"videos", &MainLists::videos}, {"albums", &MainLists::albums},         {"photos", &MainLists::photos},
    {"moods", &MainLists::moods},
};

const NamedList* FindList(const std::string& name) {
  for (const NamedList& l : kLists)
    if (name == l.name) return &l;
  return nullptr;
}

std::string ListNames() {
  std::string names;
  for (const NamedList& l : kLists) names += (names.empty() ? "" : ", ") + std::string(l.name);
  return names;
}

void PrintList(ActionEnv& env, const std::vector<std::string>& args) {
  // FindList cannot give null here, because the row's validator ran IsListName on this argument
  // before any action ran.
  const ReportList& list = env.app.lists.*(FindList(args[0])->list);
  for (int r = 0; r < list.RowCount(); ++r) {
    for (int c = 0; c < list.ColumnCount(); ++c) {
      if (c > 0) env.out << '\t';
      env.out << gbk::toUtf8(list.Cell(r, c));
    }
    env.out << '\n';
  }
  env.out.flush();
}

}  // namespace

std::optional<int> ParseIndex(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars alone would accept a leading minus and stop before trailing text, so both are
  // refused: "-1" and "3x" give nullopt, as does a value past int range.
  if (text.empty() || text[0] == '-' || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

bool IsListName(const std::string& name) { return FindList(name) != nullptr; }

std::vector<CliAction> ShellActions() {
  return {
      {"print-list",
       {"NAME"},
       "print a list as tab-separated rows (" + ListNames() + ")",
       [](ActionEnv& env, const std::vector<std::string>& args) { PrintList(env, args); },
       [](const std::vector<std::string>& args) { return IsListName(args[0]); }},
  };
}

std::vector<CliAction> AllActions() {
  std::vector<CliAction> all;
  // Rows are appended in this fixed order, which is the order the usage text lists them.
  for (auto part : {BlogActions, AlbumActions, VideoActions, MoodActions, UpdateActions, ShellActions}) {
    auto rows = part();
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

}  // namespace qz::cli
