#pragma once
// What the capture handlers need of VideoWindow: the title label, the browser
// box, a sleep that serves nothing, and its two list boxes kept index for
// index. The Qt window implements it; the tests use a plain recording one.

#include <string>

namespace qz::video {

enum class CaptureList {
  Names,  // 列表框1: display names, visible
  Paths,  // 列表框2: full paths of the same files, hidden
};

class CaptureWindow {
 public:
  virtual ~CaptureWindow() = default;

  virtual void SetTitle(const std::string& gbk) = 0;     // 标签2
  virtual void Navigate(const std::string& gbkUrl) = 0;  // 超文本浏览框1
  // Blocks the user-interface thread; no window message is served meanwhile.
  virtual void Sleep(int ms) = 0;

  virtual void AddEntry(CaptureList list, const std::string& gbk) = 0;
  virtual void ClearEntries(CaptureList list) = 0;
  virtual int EntryCount(CaptureList list) const = 0;
  virtual std::string Entry(CaptureList list, int index) const = 0;  // empty when missing
  // The selected index of 列表框1; -1 when none.
  virtual int SelectedIndex() const = 0;
  virtual void SelectIndex(int index) = 0;
};

}  // namespace qz::video
