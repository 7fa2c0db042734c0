#pragma once
// A front end for tests: typed texts are set by the test, every message box is
// recorded (as UTF-8) instead of shown, shell opens are recorded.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/gbk.h"
#include "platform/view.h"

namespace qz::test {

class FakeView : public View {
 public:
  std::string qq, saveLocation;  // GBK
  bool comments = false;
  std::vector<std::string> notices;  // UTF-8
  std::vector<std::string> errors;   // UTF-8
  std::vector<std::string> opened;   // UTF-8
  std::optional<std::string> folderChoice;
  bool albumFrameEnabled = false;
  int servedMessages = 0;
  std::function<void()> onServe;  // runs when messages are served

  void SetQQ(const std::string& utf8) { qq = gbk::fromUtf8(utf8); }
  void SetSaveLocation(const std::string& utf8) { saveLocation = gbk::fromUtf8(utf8); }

  std::string EditText(EditBox box) const override { return box == EditBox::QQ ? qq : saveLocation; }
  void SetEditText(EditBox box, const std::string& gbk) override { (box == EditBox::QQ ? qq : saveLocation) = gbk; }
  bool CommentsChecked() const override { return comments; }
  void Notice(const std::string& gbk) override { notices.push_back(gbk::toUtf8(gbk)); }
  void ErrorBox(const std::string& text, const std::string&) override { errors.push_back(gbk::toUtf8(text)); }
  void ServePendingMessages() override {
    ++servedMessages;
    if (onServe) onServe();
  }
  void WaitWithMessages(int) override { ServePendingMessages(); }
  void ShellOpen(const std::string& gbkPath) override { opened.push_back(gbk::toUtf8(gbkPath)); }
  std::optional<std::string> ChooseFolder(const std::string&) override { return folderChoice; }
  void SetAlbumFrameEnabled(bool enabled) override { albumFrameEnabled = enabled; }

  std::string LastNotice() const { return notices.empty() ? std::string() : notices.back(); }
};

}  // namespace qz::test
