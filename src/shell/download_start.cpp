#include "shell/download_start.h"

#include "platform/gbk.h"
#include "shell/root_files.h"

namespace qz {

bool TypedTextsAreExact(AppContext& app) {
  if (app.view.EditTextIsExact(EditBox::QQ) && app.view.EditTextIsExact(EditBox::SaveLocation)) return true;
  app.view.ErrorBox(G("QQ号码或保存位置含有无法保存的字符"), G("错误"));
  return false;
}

bool HasQqAndSaveLocation(AppContext& app) {
  if (!TypedTextsAreExact(app)) return false;
  if (!app.view.EditText(EditBox::SaveLocation).empty() && !app.view.EditText(EditBox::QQ).empty()) return true;
  app.view.Notice(G("请先输入QQ号码并选择保存位置"));
  return false;
}

std::optional<HeldRoot> HoldRoot(AppContext& app, const std::string& gbkRoot) {
  app.report = {};
  std::optional<RootLocks> locks = HoldDownloadRoots(app, {gbkRoot});
  if (!locks) return std::nullopt;
  return HeldRoot{gbkRoot, {}, std::move(*locks), {}};
}

std::optional<HeldRoot> BeginDownload(AppContext& app, const std::vector<std::string>& otherAccounts) {
  if (!HasQqAndSaveLocation(app)) return std::nullopt;
  // The photo download shows the blog download's words as they stand.
  app.view.Notice(
      G("点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。"));
  if (app.Cancelled()) return std::nullopt;
  return OpenDownloadRoot(app, otherAccounts);
}

std::optional<HeldRoot> OpenDownloadRoot(AppContext& app, const std::vector<std::string>& otherAccounts) {
  if (!HasQqAndSaveLocation(app)) return std::nullopt;
  app.report = {};
  const std::string saveLocation = app.view.EditText(EditBox::SaveLocation);
  const std::string root = saveLocation + app.view.EditText(EditBox::QQ);
  // Every missing level is made: a save location whose folders do not exist
  // yet is where the user wants the download.
  if (!MakeDownloadRoot(app, root)) {
    EndOfWritingAction(app);
    return std::nullopt;
  }
  // Another account's root that cannot be made is left out: its files then
  // fail one by one and are counted, the rest are saved.
  std::vector<std::string> roots{root};
  for (const std::string& account : otherAccounts)
    if (files::CreateFolders(saveLocation + account)) roots.push_back(saveLocation + account);
  std::optional<RootLocks> locks = HoldDownloadRoots(app, roots);
  if (!locks) return std::nullopt;
  std::optional<HeldRoot> held(HeldRoot{root, saveLocation, std::move(*locks), {}});
  for (const std::string& heldRoot : roots) held->records.Open(heldRoot);
  return held;
}

}  // namespace qz
