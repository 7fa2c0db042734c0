#include "cli/cli_action.h"
#include "mood/list_moods.h"

namespace qz::cli {

std::vector<CliAction> MoodActions() {
  return {
      {"list-moods",
       {},
       "list the space's short posts, signed in (查看说说列表)",
       [](ActionEnv& env, const std::vector<std::string>&) { mood::ListMoods(env.app); }},
  };
}

}  // namespace qz::cli
