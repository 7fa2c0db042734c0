// A program of the command line's actions alone: it references every action,
// so it links all that the actions need, and nothing a front end adds.

#include <iostream>

#include "cli/cli_action.h"

int main() {
  for (const auto& action : qz::cli::AllActions()) std::cout << action.name << '\n';
  return 0;
}
