#pragma once
// The command line's front end: what the user would type comes from the
// options, every message box becomes one line on standard output, progress
// goes to standard error.

#include <iosfwd>
#include <string>

#include "platform/view.h"

namespace qz::cli {

struct CliInput {
  std::string qq;            // GBK
  std::string saveLocation;  // GBK
  bool comments = false;
};

class CliView : public View {
 public:
  CliView(CliInput input, std::ostream& out, std::ostream& err, bool progressOnTerminal);

  std::string EditText(EditBox box) const override;
  void SetEditText(EditBox box, const std::string& gbk) override;
  bool CommentsChecked() const override { return input_.comments; }
  void Notice(const std::string& gbk) override;
  void ErrorBox(const std::string& gbkText, const std::string& gbkTitle) override;
  void ServePendingMessages() override {}
  void WaitWithMessages(int ms) override;
  void ShellOpen(const std::string& gbkPath) override;
  std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
  void SetAlbumFrameEnabled(bool) override {}
  void Progress(const std::string& gbkWhat, int done, int total) override;
  void Step(const std::string& gbkWhat) override;

  // Ends a progress line that is still open on a terminal.
  void FinishProgress();

 private:
  void PrintLine(const char* prefix, const std::string& gbk);
  void WriteProgressLine(const std::string& utf8Line);

  CliInput input_;
  std::ostream& out_;
  std::ostream& err_;
  bool progressOnTerminal_;
  bool progressOpen_ = false;
  std::string progressWhat_;  // GBK: the step last shown
  int progressTenth_ = -1;    // and how far it was, in tenths
};

}  // namespace qz::cli
