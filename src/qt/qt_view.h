#pragma once
// qz::View for the Qt window: the actions read and write MainWindow's
// controls through it. Texts cross from GBK to the screen here and nowhere
// deeper. Message boxes, the shell and the folder picker go through the
// interceptable helpers of message_boxes.h and shell_services.h.

#include "platform/view.h"

namespace qz::qt {

class MainWindow;

class QtView : public View {
 public:
  // The window whose controls this view reads and writes; null while there
  // is none (texts then read as empty and writes go nowhere).
  void Attach(MainWindow* window) { window_ = window; }

  std::string EditText(EditBox box) const override;
  bool EditTextIsExact(EditBox box) const override;
  void SetEditText(EditBox box, const std::string& gbk) override;
  bool CommentsChecked() const override;
  void Notice(const std::string& gbk) override;
  void ErrorBox(const std::string& gbkText, const std::string& gbkTitle) override;
  void ServePendingMessages() override;
  void WaitWithMessages(int ms) override;
  void ShellOpen(const std::string& gbkPath) override;
  std::optional<std::string> ChooseFolder(const std::string& gbkPrompt) override;
  void SetAlbumFrameEnabled(bool enabled) override;
  void Progress(const std::string& gbkWhat, int done, int total) override;

 private:
  MainWindow* window_ = nullptr;
};

}  // namespace qz::qt
