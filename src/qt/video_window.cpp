#include "qt/video_window.h"

#include <QLabel>
#include <QListWidget>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/gbk.h"
#include "qt/screen_text.h"
#include "qt/video_media_interceptor.h"
#include "qt/window_placement.h"
#include "video/cache_folder.h"
#include "video/video_capture.h"
#include "web/url.h"

namespace qz::qt {

namespace {

// Each list item shows its text and keeps the exact GBK bytes, which the
// handlers read back (a path must survive byte for byte).
constexpr int kBytesRole = Qt::UserRole;

}  // namespace

VideoWindow::VideoWindow(AppContext& app, QWidget* owner) : QDialog(owner), app_(app) {
  setObjectName("VideoWindow");
  setWindowTitle(ToScreen(G("视频播放下载")));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(498, 501);
  setWindowModality(Qt::ApplicationModal);

  // The cache stays paused until StartVideoCapture's clean-up pass is over,
  // so that pass can never delete what this play fetches.
  cache_ = std::make_unique<video::MediaCache>(video::MediaCacheFolder(), /*paused=*/true);
  // A profile without a storage name is off the record: no cookies, history
  // or HTTP cache of one opening reach the next.
  profile_ = new QWebEngineProfile(this);
  interceptor_ = new VideoMediaInterceptor(*cache_, profile_);
  profile_->setUrlRequestInterceptor(interceptor_);

  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("标签2"));
  title_->setGeometry(11, 3, 216, 24);

  browser_ = new QWebEngineView(this);
  browser_->setObjectName(QStringLiteral("超文本浏览框1"));
  browser_->setPage(new QWebEnginePage(profile_, browser_));
  browser_->setGeometry(8, 32, 472, 320);

  names_ = new QListWidget(this);
  names_->setObjectName(QStringLiteral("列表框1"));
  names_->setGeometry(8, 359, 472, 72);

  paths_ = new QListWidget(this);
  paths_->setObjectName(QStringLiteral("列表框2"));
  paths_->setGeometry(7, 416, 472, 69);
  paths_->hide();

  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("标签1"));
  hint_->setGeometry(8, 437, 472, 32);
  hint_->setWordWrap(true);
  hint_->setText(
      ToScreen(G("先播放视频，等待加载完成后，双击检测出来的文件，即可下载（注意，必须完全加载了才双击下载，"
                 "不然得到的只是当前加载的一部分视频而已）")));

  timer_ = new QTimer(this);
  timer_->setObjectName(QStringLiteral("时钟1"));
  timer_->setInterval(kRefreshMs);

  connect(names_, &QListWidget::itemDoubleClicked, this, [this] { video::SaveCapturedVideo(app_, *this); });
  connect(timer_, &QTimer::timeout, this, [this] { video::RefreshCaptureList(app_, *this); });

  CentreOnScreen(*this);

  video::StartVideoCapture(app_, *this);
  cache_->Resume();
  timer_->start();
}

VideoWindow::~VideoWindow() {
  timer_->stop();
  // The page must go before its profile, and the profile (with the
  // interceptor) before the cache it feeds; the cache then ends the
  // transfers still in flight, so closing never waits for a long video.
  delete browser_;
  delete profile_;
  cache_.reset();
}

// 498 x 501 is the outer size, as for the other windows.
void VideoWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FitOuterSize(*this, QSize(498, 501))) CentreOnScreen(*this);
}

void VideoWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  FitOuterSize(*this, QSize(498, 501));
}

void VideoWindow::SetRefreshIntervalForTest(int ms) { timer_->setInterval(ms); }

void VideoWindow::SetTitle(const std::string& gbk) { title_->setText(ToScreen(gbk)); }

void VideoWindow::Navigate(const std::string& gbkUrl) {
  // Bytes a request line cannot carry are escaped as the HTTP client escapes them.
  browser_->setUrl(QUrl::fromEncoded(QByteArray::fromStdString(EscapeUrlBytes(gbkUrl)), QUrl::TolerantMode));
}

void VideoWindow::Sleep(int ms) { QThread::msleep(static_cast<unsigned long>(ms)); }

QListWidget* VideoWindow::ListOf(video::CaptureList list) const {
  return list == video::CaptureList::Names ? names_ : paths_;
}

void VideoWindow::AddEntry(video::CaptureList list, const std::string& gbk) {
  auto* item = new QListWidgetItem(ToScreen(gbk));
  item->setData(kBytesRole, QByteArray::fromStdString(gbk));
  ListOf(list)->addItem(item);
}

void VideoWindow::ClearEntries(video::CaptureList list) { ListOf(list)->clear(); }

int VideoWindow::EntryCount(video::CaptureList list) const { return ListOf(list)->count(); }

std::string VideoWindow::Entry(video::CaptureList list, int index) const {
  const QListWidgetItem* item = ListOf(list)->item(index);
  return item ? item->data(kBytesRole).toByteArray().toStdString() : std::string();
}

int VideoWindow::SelectedIndex() const { return names_->currentRow(); }

void VideoWindow::SelectIndex(int index) { names_->setCurrentRow(index); }

}  // namespace qz::qt
