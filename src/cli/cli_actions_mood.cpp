/*
 * Command-line rows for the short-post list, the short-post download and the message-board
 * download. Each row is a direct call into the mood code with the app context and takes no
 * arguments.
 */
#include "cli/cli_action.h"
#include "mood/download_board.h"
#include "mood/download_moods.h"
#include "mood/list_moods.h"

namespace qz::cli {

std::vector<CliAction> MoodActions() {
  return {
      {"list-moods",
       {},
       "list the space's short posts, signed in (查看说说列表)",
       [](ActionEnv& env, const std::vector<std::string>&) { mood::ListMoods(env.app); }},
      {"download-moods",
       {},
       "save every short post with its pictures and comments below the download root, signed in (下载说说)",
       [](ActionEnv& env, const std::vector<std::string>&) { mood::DownloadMoods(env.app); }},
      {"download-board",
       {},
       "save the space's message board below the download root, signed in (下载留言板)",
       [](ActionEnv& env, const std::vector<std::string>&) { mood::DownloadBoard(env.app); }},
  };
}

}  // namespace qz::cli
