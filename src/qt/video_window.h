#pragma once
// VideoWindow "视频播放下载": plays the chosen video's address in its browser
// box, lists every video file its media cache gathers (timer 时钟1) and saves
// the double-clicked one into 视频. Opened modally over MainWindow.

#include <QDialog>
#include <memory>

#include "shell/app_context.h"
#include "video/capture_window.h"
#include "video/media_cache.h"

class QLabel;
class QListWidget;
class QTimer;
class QWebEngineProfile;
class QWebEngineView;

namespace qz::qt {

class VideoMediaInterceptor;

class VideoWindow : public QDialog, public video::CaptureWindow {
  Q_OBJECT

 public:
  static constexpr int kRefreshMs = 5000;

  // Creating the window runs StartVideoCapture.
  VideoWindow(AppContext& app, QWidget* owner);
  ~VideoWindow() override;

  // Tests only: a shorter tick than the window's 5000 ms.
  void SetRefreshIntervalForTest(int ms);

  // video::CaptureWindow
  void SetTitle(const std::string& gbk) override;
  void Navigate(const std::string& gbkUrl) override;
  void Sleep(int ms) override;
  void AddEntry(video::CaptureList list, const std::string& gbk) override;
  void ClearEntries(video::CaptureList list) override;
  int EntryCount(video::CaptureList list) const override;
  std::string Entry(video::CaptureList list, int index) const override;
  int SelectedIndex() const override;
  void SelectIndex(int index) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QListWidget* ListOf(video::CaptureList list) const;

  AppContext& app_;
  // The cache outlives the profile whose interceptor feeds it; the page and
  // view go before the profile (see the destructor).
  std::unique_ptr<video::MediaCache> cache_;
  QWebEngineProfile* profile_ = nullptr;
  VideoMediaInterceptor* interceptor_ = nullptr;
  QLabel* title_ = nullptr;            // 标签2
  QWebEngineView* browser_ = nullptr;  // 超文本浏览框1
  QListWidget* names_ = nullptr;       // 列表框1
  QListWidget* paths_ = nullptr;       // 列表框2
  QLabel* hint_ = nullptr;             // 标签1
  QTimer* timer_ = nullptr;            // 时钟1
};

}  // namespace qz::qt
