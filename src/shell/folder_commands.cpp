#include "shell/folder_commands.h"

#include "platform/gbk.h"

namespace qz {

void ChooseSaveLocation(AppContext& app) {
  static const std::string kPrompt = G("选择保存目录");
  // A cancelled picker keeps what was typed: emptying it would throw away a
  // location the user may have typed by hand before looking around.
  if (const auto chosen = app.view.ChooseFolder(kPrompt)) app.view.SetEditText(EditBox::SaveLocation, *chosen);
}

void OpenDownloadDir(AppContext& app) { app.view.ShellOpen(app.DownloadRoot()); }

}  // namespace qz
