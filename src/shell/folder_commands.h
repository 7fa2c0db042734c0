#pragma once
#include "shell/app_context.h"

namespace qz {

// 浏览: the folder picker's folder, ending with a separator, fills 保存位置;
// a cancel keeps what was typed.
void ChooseSaveLocation(AppContext& app);
// 到目录: asks the shell to open the download root; nothing is tested first.
void OpenDownloadDir(AppContext& app);

}  // namespace qz
