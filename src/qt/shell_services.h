#pragma once
// The shell's services the window uses: opening a folder, file or address
// with its default action, and the folder picker. Both can be intercepted so
// tests run without a desktop or a person.

#include <QUrl>
#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace qz::qt {

// Sees the path or address as the action built it (UTF-8, separators kept)
// and the URL that would be opened; returns true when it has dealt with it.
using ShellOpenInterceptor = std::function<bool(const std::string& asBuiltUtf8, const QUrl& url)>;
ShellOpenInterceptor SetShellOpenInterceptor(ShellOpenInterceptor interceptor);

// Sees the prompt (UTF-8); returns true when it has dealt with the request,
// leaving the chosen folder (UTF-8) in `chosenUtf8`, or nullopt for a cancel.
// It stands in for the dialog: its answer is used as the dialog's would be.
using FolderPickerInterceptor =
    std::function<bool(const std::string& promptUtf8, std::optional<std::string>& chosenUtf8)>;
FolderPickerInterceptor SetFolderPickerInterceptor(FolderPickerInterceptor interceptor);

// What the shell is asked to open for a GBK path or address: an address with
// a scheme ("http://...") as it stands, anything else as a local path.
QUrl ShellUrl(const std::string& gbkPathOrAddress);

// Opens `gbkPathOrAddress` with its default action; the answer is ignored.
void OpenWithShell(const std::string& gbkPathOrAddress);

// The folder picker, with a field for typing a path; nullopt on cancel. The
// result is GBK, the full path ending with a separator, so that the QQ
// number joined to it names a folder inside the one chosen. It
// opens at `gbkCurrent` when that is a folder, else at the home folder.
std::optional<std::string> PickFolder(QWidget* owner, const std::string& gbkPrompt, const std::string& gbkCurrent = {});

// Where the folder picker opens for the save location `gbkCurrent`.
QString PickerStartFolder(const std::string& gbkCurrent);

}  // namespace qz::qt
