#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> UpdateActions() { return {}; }

}  // namespace qz::cli
