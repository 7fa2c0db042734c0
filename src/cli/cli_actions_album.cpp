#include "cli/cli_action.h"

namespace qz::cli {

std::vector<CliAction> AlbumActions() { return {}; }

}  // namespace qz::cli
