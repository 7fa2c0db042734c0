#pragma once
// What the actions need of a front end: the texts the user typed, the check
// box, message boxes, serving pending window messages, the shell and progress.
// The Qt window, the command line and the tests each implement it.

#include <optional>
#include <string>

namespace qz {

enum class EditBox {
  QQ,            // 编辑框1
  SaveLocation,  // 保存位置
};

class View {
 public:
  virtual ~View() = default;

  virtual std::string EditText(EditBox box) const = 0;  // GBK
  // Whether EditText gives exactly what the box shows: false when the box
  // holds a character that GBK cannot hold (EditText then differs from it).
  virtual bool EditTextIsExact(EditBox /*box*/) const { return true; }
  virtual void SetEditText(EditBox box, const std::string& gbk) = 0;
  virtual bool CommentsChecked() const = 0;  // 选择框1

  // A message box without owner titled "提示" with one OK button; returns when closed.
  virtual void Notice(const std::string& gbk) = 0;
  // The one other box: a failure box with an error icon.
  virtual void ErrorBox(const std::string& gbkText, const std::string& gbkTitle) = 0;

  // Serves the window messages that are pending now.
  virtual void ServePendingMessages() = 0;
  // Keeps serving window messages until at least `ms` milliseconds have passed.
  virtual void WaitWithMessages(int ms) = 0;

  // Asks the shell to open a folder, a file or an address with its default action.
  virtual void ShellOpen(const std::string& gbkPath) = 0;
  // The folder picker: the folder chosen, ending with a separator (the QQ
  // number is joined to it as it stands); nullopt when the user cancels.
  virtual std::optional<std::string> ChooseFolder(const std::string& gbkPrompt) = 0;

  // 分组框4, the album page's frame.
  virtual void SetAlbumFrameEnabled(bool enabled) = 0;

  // Progress of a long action: what it is doing and how far (total 0: unknown).
  // Showing it must not serve other window messages.
  virtual void Progress(const std::string& /*gbkWhat*/, int /*done*/, int /*total*/) {}
  // A step of a long action that has no count (compiling the e-book): what
  // it is doing. Shown like a progress line, and likewise without serving
  // other window messages.
  virtual void Step(const std::string& /*gbkWhat*/) {}
};

}  // namespace qz
