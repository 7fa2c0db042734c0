/*
 * Each list override works on the vector that Of picks for the given CaptureList. The three window
 * actions do nothing but log their argument, so tests can compare their order as plain strings.
 */
#pragma once
// A capture window for tests: plain vectors for the two list boxes and a log
// of the calls that order matters for.

#include <string>
#include <vector>

#include "video/capture_window.h"

namespace qz::test {

class FakeCaptureWindow : public video::CaptureWindow {
 public:
  std::vector<std::string> names, paths;  // GBK
  int selected = -1;
  std::vector<std::string> calls;  // "title:", "sleep:", "navigate:" + argument

  void SetTitle(const std::string& gbk) override { calls.push_back("title:" + gbk); }
  void Navigate(const std::string& gbkUrl) override { calls.push_back("navigate:" + gbkUrl); }
  void Sleep(int ms) override { calls.push_back("sleep:" + std::to_string(ms)); }

  void AddEntry(video::CaptureList list, const std::string& gbk) override { Of(list).push_back(gbk); }
  void ClearEntries(video::CaptureList list) override {
    Of(list).clear();
    // Clearing the name list also drops the selection, since the old index would point at entries
    // that are gone.
    if (list == video::CaptureList::Names) selected = -1;
  }
  int EntryCount(video::CaptureList list) const override { return static_cast<int>(Of(list).size()); }
  std::string Entry(video::CaptureList list, int index) const override {
    const auto& v = Of(list);
    // An index out of range gives an empty string instead of failing.
    return index >= 0 && index < static_cast<int>(v.size()) ? v[static_cast<size_t>(index)] : std::string();
  }
  int SelectedIndex() const override { return selected; }
  void SelectIndex(int index) override {
    // An index outside the name list leaves nothing selected (-1). Paths are not checked, so names
    // must be filled before selecting.
    selected = index >= 0 && index < EntryCount(video::CaptureList::Names) ? index : -1;
  }

 private:
  std::vector<std::string>& Of(video::CaptureList list) { return list == video::CaptureList::Names ? names : paths; }
  const std::vector<std::string>& Of(video::CaptureList list) const {
    return list == video::CaptureList::Names ? names : paths;
  }
};

}  // namespace qz::test
