#pragma once
// How the actions write below the download root: folders are entered only
// when they are real folders, files are written without ever following a
// link, and every failure lands in the action's report.

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "shell/app_context.h"

namespace qz {

// How long an action waits for another run to let go of its download root.
inline constexpr int kRootLockWaitMs = 10000;

// Creates the download root with every missing level; a failure is the
// action's write failure.
bool MakeDownloadRoot(AppContext& app, const std::string& gbkRoot);

// Holds the download root for this action, waiting up to kRootLockWaitMs for
// another run to end; nullptr after a notice naming the root when it does
// not. The hold ends with the returned object.
std::unique_ptr<files::FolderLock> HoldDownloadRoot(AppContext& app, const std::string& gbkRoot);

// Makes or enters a folder below the download root. A link standing there is
// refused with a notice naming it (once per action); a folder that cannot be
// made is the action's write failure. The caller counts the files that were
// to go there as not saved.
bool EnterRootFolder(AppContext& app, const std::string& gbkFolder);

// Writes a file; a failure is the action's write failure.
bool SaveRootFile(AppContext& app, const std::string& gbkPath, std::string_view bytes);

// Records a file or folder that could not be written.
void NoteWriteFailure(AppContext& app, const std::string& gbkPath);

// The close of an action that writes. False when the action must not report
// completion: it was cancelled (no box at all), or a write failed, which the
// one error box then names with the number of files not saved.
bool EndOfWritingAction(AppContext& app);

}  // namespace qz
