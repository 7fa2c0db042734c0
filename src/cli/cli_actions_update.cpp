#include "cli/cli_action.h"
#include "shell/update_check.h"

namespace qz::cli {

namespace {

// UpdateWindow on the command line: its label text as a notice. The check from
// the menu never disables the main window, so there is nothing to do for that.
class CliUpdatePrompt : public UpdatePrompt {
 public:
  explicit CliUpdatePrompt(View& view) : view_(view) {}
  void OpenUpdateWindow() override { view_.Notice(UpdatePromptText()); }
  void DisableMainWindow() override {}

 private:
  View& view_;
};

}  // namespace

std::vector<CliAction> UpdateActions() {
  return {
      {"check-update",
       {},
       "check the publisher's version page (检查更新)",
       [](ActionEnv& env, const std::vector<std::string>&) {
         CliUpdatePrompt prompt(env.app.view);
         MenuUpdateCheck(env.app, prompt);
       }},
  };
}

}  // namespace qz::cli
