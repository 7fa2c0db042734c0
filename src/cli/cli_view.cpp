/*
 * CliView answers the actions' view calls from the command line. Edit-box texts come from
 * CliInput, notices and errors become prefixed UTF-8 lines on standard output, and progress goes
 * to standard error. On a terminal the progress line is rewritten in place and stays open until
 * FinishProgress. PrintLine calls FinishProgress first, so a message never lands on the end of a
 * progress line.
 */
#include "cli/cli_view.h"

#include <chrono>
#include <ostream>
#include <thread>

#include "platform/gbk.h"
#include "platform/line_breaks.h"

namespace qz::cli {

CliView::CliView(CliInput input, std::ostream& out, std::ostream& err, bool progressOnTerminal)
    : input_(std::move(input)), out_(out), err_(err), progressOnTerminal_(progressOnTerminal) {}

std::string CliView::EditText(EditBox box) const { return box == EditBox::QQ ? input_.qq : input_.saveLocation; }

void CliView::SetEditText(EditBox box, const std::string& gbk) {
  (box == EditBox::QQ ? input_.qq : input_.saveLocation) = gbk;
}

void CliView::PrintLine(const char* prefix, const std::string& gbk) {
  FinishProgress();
  out_ << prefix << EscapeLineBreaks(gbk::toUtf8(gbk)) << '\n';
  out_.flush();
}

void CliView::Notice(const std::string& gbk) { PrintLine("提示: ", gbk); }

// The title is dropped; only the text is printed.
void CliView::ErrorBox(const std::string& gbkText, const std::string&) { PrintLine("错误: ", gbkText); }

void CliView::WaitWithMessages(int ms) {
  // There are no window messages to serve, so this only sleeps.
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CliView::ShellOpen(const std::string& gbkPath) { PrintLine("打开: ", gbkPath); }

void CliView::Progress(const std::string& gbkWhat, int done, int total) {
  // A terminal shows one line, rewritten in place. A log gets a line when a
  // step begins, at every tenth of its way and at its end, not one per item
  // of a thousand-photo download.
  const int tenth = total > 0 ? static_cast<int>(10LL * done / total) : -1;
  // Lines are thinned only off a terminal and for a known total. With a total of 1000, done values
  // 0 to 99 share tenth 0 and give one line; a new step or a new tenth prints again. 10LL keeps
  // 10*done from overflowing int.
  if (!progressOnTerminal_ && total > 0 && gbkWhat == progressWhat_ && tenth == progressTenth_) return;
  progressWhat_ = gbkWhat;
  progressTenth_ = tenth;
  std::string line = gbk::toUtf8(gbkWhat);
  line += ' ';
  line += std::to_string(done);
  if (total > 0) {
    line += '/';
    line += std::to_string(total);
  }
  WriteProgressLine(line);
}

void CliView::Step(const std::string& gbkWhat) {
  progressWhat_ = gbkWhat;
  // Resetting the tenth makes the next Progress call for this step print, even in a log.
  progressTenth_ = -1;
  WriteProgressLine(gbk::toUtf8(gbkWhat));
}

void CliView::WriteProgressLine(const std::string& utf8Line) {
  if (progressOnTerminal_) {
    // A carriage return followed by erase-to-end-of-line rewrites the same terminal row.
    err_ << "\r\x1b[K" << utf8Line;
    progressOpen_ = true;
  } else {
    err_ << utf8Line << '\n';
  }
  err_.flush();
}

void CliView::FinishProgress() {
  if (!progressOpen_) return;
  err_ << "\r\x1b[K";
  err_.flush();
  progressOpen_ = false;
}

}  // namespace qz::cli
