#pragma once
// One command-line action: its name, the arguments it takes, its help line and
// what it runs. The usage text is generated from the table.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "shell/app_context.h"

namespace qz::cli {

struct ActionEnv {
  AppContext& app;
  std::ostream& out;
};

struct CliAction {
  std::string name;
  std::vector<std::string> arguments;  // argument names shown in the usage
  std::string help;
  std::function<void(ActionEnv&, const std::vector<std::string>& args)> run;
  // Checks the arguments before any action runs; empty: any text is accepted.
  std::function<bool(const std::vector<std::string>& args)> valid = {};
};

bool IsListName(const std::string& name);

// Each subsystem contributes its rows.
std::vector<CliAction> ShellActions();
std::vector<CliAction> BlogActions();
std::vector<CliAction> AlbumActions();
std::vector<CliAction> VideoActions();
std::vector<CliAction> UpdateActions();

std::vector<CliAction> AllActions();

}  // namespace qz::cli
