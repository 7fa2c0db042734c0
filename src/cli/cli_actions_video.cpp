/*
 * One command-line row, scan-videos, which hands the app context to the video scan.
 */
#include "cli/cli_action.h"
#include "video/scan_videos.h"

namespace qz::cli {

std::vector<CliAction> VideoActions() {
  return {
      {"scan-videos",
       {},
       "list the videos embedded in the blog posts (查看视频列表)",
       [](ActionEnv& env, const std::vector<std::string>&) { video::ScanVideos(env.app); }},
  };
}

}  // namespace qz::cli
