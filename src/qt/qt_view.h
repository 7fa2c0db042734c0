#pragma once
// qz::View for the Qt window: the actions read and write MainWindow's
// controls through it. Texts cross from GBK to the screen here and nowhere
// deeper. Message boxes, the shell and the folder picker go through the
// interceptable helpers of message_boxes.h and shell_services.h.
//
// Actions run on a worker thread (action_runner.h); every call that touches
// the screen is handed to the user-interface thread, and a box keeps the
// worker waiting until it is closed. The texts an action reads are the ones
// typed when it started: typing meanwhile changes what the next action reads.

#include <atomic>
#include <mutex>
#include <optional>

#include "platform/view.h"

namespace qz::qt {

class MainWindow;

class QtView : public View {
 public:
  // The window whose controls this view reads and writes; null while there
  // is none (texts then read as empty and writes go nowhere).
  void Attach(MainWindow* window) { window_ = window; }

  // The flag the HTTP client's transfers watch (HttpOptions::cancel); raised
  // when the user closes the window during an action.
  std::atomic<bool>& CancelFlag() { return cancel_; }

  // Called on the user-interface thread as an action starts and ends: the
  // typed texts and the check box are taken for the action to read.
  void BeginAction();
  void EndAction();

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
  void Step(const std::string& gbkWhat) override;

  // The last box text the running (or last) action showed, GBK.
  std::string LastBoxText() const;

 private:
  struct Typed {
    std::string qq, saveLocation;
    bool comments = false;
    bool qqExact = true, saveLocationExact = true;  // GBK holds every character typed
  };
  std::string ScreenEditText(EditBox box) const;
  bool ScreenTextIsExact(EditBox box) const;
  void ShowLine(std::string gbkLine);
  void ShowProgressLine();

  MainWindow* window_ = nullptr;
  std::atomic<bool> cancel_{false};
  mutable std::mutex mutex_;
  std::optional<Typed> typed_;  // while an action runs
  std::string lastBox_;
  std::string progressLine_;  // GBK; waiting to be shown
  bool progressPending_ = false;
};

}  // namespace qz::qt
