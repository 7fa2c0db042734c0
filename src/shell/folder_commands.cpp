#include "shell/folder_commands.h"

#include "platform/gbk.h"

namespace qz {

void ChooseSaveLocation(AppContext& app) {
  static const std::string kPrompt = G("选择保存目录");
  const auto chosen = app.view.ChooseFolder(kPrompt);
  app.view.SetEditText(EditBox::SaveLocation, chosen.value_or(std::string()));
}

void OpenDownloadDir(AppContext& app) { app.view.ShellOpen(app.DownloadRoot()); }

}  // namespace qz
