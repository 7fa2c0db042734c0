#include "qt/shell_services.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/file_system.h"
#include "platform/gbk.h"
#include "qt/screen_text.h"

namespace qz::qt {

namespace {

ShellOpenInterceptor& OpenInterceptor() {
  static ShellOpenInterceptor interceptor;
  return interceptor;
}

FolderPickerInterceptor& PickerInterceptor() {
  static FolderPickerInterceptor interceptor;
  return interceptor;
}

}  // namespace

ShellOpenInterceptor SetShellOpenInterceptor(ShellOpenInterceptor interceptor) {
  std::swap(OpenInterceptor(), interceptor);
  return interceptor;
}

FolderPickerInterceptor SetFolderPickerInterceptor(FolderPickerInterceptor interceptor) {
  std::swap(PickerInterceptor(), interceptor);
  return interceptor;
}

QUrl ShellUrl(const std::string& gbkPathOrAddress) {
  // "D:\x" has a one-letter "scheme" too; only "://" marks an address.
  if (gbkPathOrAddress.find("://") != std::string::npos) return QUrl(ToScreen(gbkPathOrAddress));
  // The actions build paths with backslashes; the file layer maps them to the host.
  return QUrl::fromLocalFile(QString::fromUtf8(files::HostPath(gbkPathOrAddress)));
}

void OpenWithShell(const std::string& gbkPathOrAddress) {
  const QUrl url = ShellUrl(gbkPathOrAddress);
  if (const ShellOpenInterceptor& intercept = OpenInterceptor();
      intercept && intercept(gbk::toUtf8(gbkPathOrAddress), url))
    return;
  QDesktopServices::openUrl(url);
}

QString PickerStartFolder(const std::string& gbkCurrent) {
  if (!gbkCurrent.empty()) {
    const QFileInfo typed(QString::fromUtf8(files::HostPath(gbkCurrent)));
    if (typed.isDir()) return typed.absoluteFilePath();
  }
  return QDir::homePath();
}

namespace {

// The chosen folder as 保存位置 should hold it: the download root is that
// text and the QQ number joined with nothing between, so a folder without a
// separator at its end would put the downloads in a sibling of the folder
// chosen ("/x" and 10001 give "/x10001"). The host's separator is added
// unless one ends it already (the root folder "/").
QString WithEndSeparator(QString folder) {
  folder = QDir::toNativeSeparators(folder);
  if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\'))) folder += QDir::separator();
  return folder;
}

}  // namespace

std::optional<std::string> PickFolder(QWidget* owner, const std::string& gbkPrompt, const std::string& gbkCurrent) {
  QString folder;
  std::optional<std::string> chosen;
  if (const FolderPickerInterceptor& intercept = PickerInterceptor();
      intercept && intercept(gbk::toUtf8(gbkPrompt), chosen)) {
    if (!chosen) return std::nullopt;
    folder = QString::fromStdString(*chosen);
  } else {
    // Qt's own dialog: it always has a field for typing a path, which some
    // native pickers lack.
    folder = QFileDialog::getExistingDirectory(owner, ToScreen(gbkPrompt), PickerStartFolder(gbkCurrent),
                                               QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  }
  if (folder.isEmpty()) return std::nullopt;
  return FromScreen(WithEndSeparator(folder));
}

}  // namespace qz::qt
