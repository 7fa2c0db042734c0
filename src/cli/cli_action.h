#pragma once
// One command-line action: its name, the arguments it takes, its help line and
// what it runs. The usage text is generated from the table.

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/browser_control.h"
#include "shell/app_context.h"

namespace qz::cli {

// Makes the hidden browser box export-text reads the saved pages through.
using BrowserFactory = std::function<std::unique_ptr<BrowserControl>()>;

struct ActionEnv {
  AppContext& app;
  std::ostream& out;
  // Handed in by the program's main: the actions know no browser of their
  // own. Empty in a build without one; export-text then says so.
  BrowserFactory openBrowser = {};
  // The one browser box of the run, made when first needed.
  std::unique_ptr<BrowserControl> browser = {};
};

struct CliAction {
  std::string name;
  std::vector<std::string> arguments;  // argument names shown in the usage
  std::string help;
  std::function<void(ActionEnv&, const std::vector<std::string>& args)> run;
  // Checks the arguments before any action runs; empty: any text is accepted.
  std::function<bool(const std::vector<std::string>& args)> valid = {};
};

// A 0-based row or column number: decimal digits only, within int range.
std::optional<int> ParseIndex(const std::string& text);

bool IsListName(const std::string& name);

// Each subsystem contributes its rows.
std::vector<CliAction> ShellActions();
std::vector<CliAction> BlogActions();
std::vector<CliAction> AlbumActions();
std::vector<CliAction> VideoActions();
std::vector<CliAction> MoodActions();
std::vector<CliAction> UpdateActions();

std::vector<CliAction> AllActions();

}  // namespace qz::cli
