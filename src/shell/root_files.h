#pragma once
// How the actions write below the download root: folders are entered only
// when they are real folders, files are written without ever following a
// link, and every failure lands in the action's report.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "shell/app_context.h"

namespace qz {

// How long an action waits for another run to let go of its download root.
inline constexpr int kRootLockWaitMs = 10000;

// Creates the download root with every missing level; a failure is the
// action's write failure.
bool MakeDownloadRoot(AppContext& app, const std::string& gbkRoot);

// The holds of one action on its download roots; they end with the object.
using RootLocks = std::vector<std::unique_ptr<files::FolderLock>>;

// Holds every download root the action writes into, waiting up to
// kRootLockWaitMs in all for other runs to let go; nullopt after a notice
// naming the root still busy. The roots are taken in byte order of their
// paths, whatever order they come in: two runs that want some of the same
// roots then never each hold one the other waits for. A root that is not a
// folder is the action's write failure (and its error box). Once every root
// is held, the temporaries a killed run left below each are removed (see
// files::RemoveLeftTemporaries); they are no files of the download and
// count nowhere.
std::optional<RootLocks> HoldDownloadRoots(AppContext& app, std::vector<std::string> gbkRoots);

// Makes or enters a folder below the download root. A link standing there is
// refused with a notice naming it (once per action); a folder that cannot be
// made is the action's write failure. The caller counts the files that were
// to go there as not saved.
bool EnterRootFolder(AppContext& app, const std::string& gbkFolder);

// Writes a file; a failure is the action's write failure.
bool SaveRootFile(AppContext& app, const std::string& gbkPath, std::string_view bytes);

// Records a file that could not be written.
void NoteWriteFailure(AppContext& app, const std::string& gbkPath);
// Records a folder that could not be made or entered: the action failed to
// write, but the files meant for the folder are counted where they are lost.
void NoteFolderFailure(AppContext& app, const std::string& gbkPath);

// The close of an action that writes. False when the action must not report
// completion: it was cancelled (no box at all), or a write failed, which the
// one error box then names with the number of files not saved.
bool EndOfWritingAction(AppContext& app);

}  // namespace qz
