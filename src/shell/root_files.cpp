#include "shell/root_files.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/gbk.h"
#include "web/text_ops.h"

namespace qz {

namespace {

// A path as the user knows it: with the host's separators.
std::string Shown(const std::string& gbkPath) { return gbk::fromUtf8(files::HostPath(gbkPath)); }

}  // namespace

bool MakeDownloadRoot(AppContext& app, const std::string& gbkRoot) {
  if (files::CreateFolders(gbkRoot)) return true;
  NoteWriteFailure(app, gbkRoot);
  return false;
}

std::optional<RootLocks> HoldDownloadRoots(AppContext& app, std::vector<std::string> gbkRoots) {
  std::sort(gbkRoots.begin(), gbkRoots.end());
  gbkRoots.erase(std::unique(gbkRoots.begin(), gbkRoots.end()), gbkRoots.end());
  for (const std::string& root : gbkRoots) {
    if (files::IsFolder(root)) continue;
    NoteWriteFailure(app, root);
    EndOfWritingAction(app);
    return std::nullopt;
  }
  RootLocks locks;
  constexpr int kStepMs = 100;
  int waited = 0;  // in all, not per root
  for (const std::string& root : gbkRoots) {
    auto lock = std::make_unique<files::FolderLock>();
    while (!lock->TryLock(root)) {
      // A folder that takes no file at all is not waited for: no other run
      // is what keeps it.
      const bool unwritable = lock->refused();
      if (unwritable || waited >= kRootLockWaitMs || app.Cancelled()) {
        app.report.refused = true;
        locks.clear();  // not kept while the notice waits for the user
        if (!app.Cancelled())
          app.view.Notice((unwritable ? G("无法写入这个文件夹（只读或没有权限）：")
                                      : G("另一个下载正在使用这个文件夹，请等它结束后再试：")) +
                          Shown(root));
        return std::nullopt;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
      waited += kStepMs;
    }
    locks.push_back(std::move(lock));
  }
  // Whatever a run that was killed left half written is of no use to anyone
  // now that no other run writes here: it goes before the action writes.
  for (const std::string& root : gbkRoots) files::RemoveLeftTemporaries(root);
  return locks;
}

bool EnterRootFolder(AppContext& app, const std::string& gbkFolder) {
  switch (files::EnterFolder(gbkFolder)) {
    case files::FolderState::Ready:
      return true;
    case files::FolderState::Link:
      if (app.report.refusedFolders.insert(gbkFolder).second)
        app.view.Notice(G("这个文件夹是一个链接，不会向其中写入文件：") + Shown(gbkFolder));
      return false;
    case files::FolderState::Failed:
      break;
  }
  NoteFolderFailure(app, gbkFolder);
  return false;
}

bool SaveRootFile(AppContext& app, const std::string& gbkPath, std::string_view bytes) {
  if (files::WriteFile(gbkPath, bytes)) return true;
  NoteWriteFailure(app, gbkPath);
  return false;
}

void NoteWriteFailure(AppContext& app, const std::string& gbkPath) {
  ++app.report.writeFailures;
  NoteFolderFailure(app, gbkPath);
}

void NoteFolderFailure(AppContext& app, const std::string& gbkPath) {
  if (app.report.writeFailed) return;
  app.report.writeFailed = true;
  app.report.firstWriteFailure = gbkPath;
}

bool EndOfWritingAction(AppContext& app) {
  if (app.Cancelled()) return false;
  const ActionReport& report = app.report;
  if (!report.writeFailed) return true;
  const long long lost = static_cast<long long>(report.writeFailures) + report.notSaved;
  app.view.ErrorBox(G("文件写入失败：") + Shown(report.firstWriteFailure) + G("\r\n共有 ") + text::numberToText(lost) +
                        G(" 个文件没有保存"),
                    G("错误"));
  return false;
}

}  // namespace qz
