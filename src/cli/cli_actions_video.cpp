#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> VideoActions() { return {}; }

}  // namespace qz::cli
