// VideoWindow offscreen against the simulated service: its frame and
// controls, and the whole capture of a video from a player page: the scan
// lists it, a double-click opens the window, the media lands in the cache
// folder, the timer lists it and a double-click saves it into 视频.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "main_window_fixture.h"
#include "media_bytes.h"
#include "platform/gbk.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/report_list_model.h"
#include "qt/report_view.h"
#include "qt/tab_control.h"
#include "qt/video_window.h"
#include "small_window_support.h"
#include "support/env_override.h"
#include "support/read_file_bytes.h"
#include "support/sim_server.h"
#include "support/temp_dir.h"
#include "web/http_client.h"

namespace qz::qt::test {
namespace {

namespace fs = std::filesystem;

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename T>
T* Child(QWidget& parent, const char* utf8Name) {
  const auto found = parent.findChildren<T*>(U(utf8Name));
  return found.size() == 1 ? found.first() : nullptr;
}

// One simulated service for the suite; a temporary folder and the media
// cache inside it for each test.
class VideoWindowTest : public SimMainWindowFixture {
 protected:
  fs::path Temp() const { return fs::path(temp_.path()); }
  fs::path Cache() const { return Temp() / "media-cache"; }

  qz::test::TempDir temp_;
  qz::test::EnvOverride cacheDir_{"QZDL_CACHE_DIR", Cache().string()};
};

TEST_F(VideoWindowTest, WindowAndControls) {
  qz::qt::QtView view;
  qz::HttpClient http;
  qz::AppContext app(view, http, qz::ServiceHosts(Sim().url()));
  app.state.g_videoTitle = G("我的第一个视频");
  VideoWindow window(app, nullptr);

  ASSERT_EQ(window.windowTitle(), U("视频播放下载"));
  ASSERT_EQ(window.size(), QSize(498, 501));
  ASSERT_EQ(window.minimumSize(), window.maximumSize());
  const Qt::WindowFlags flags = window.windowFlags();
  ASSERT_TRUE(flags & Qt::WindowCloseButtonHint);
  ASSERT_TRUE(!(flags & Qt::WindowMinimizeButtonHint));
  ASSERT_TRUE(!(flags & Qt::WindowMaximizeButtonHint));
  ASSERT_EQ(window.windowModality(), Qt::ApplicationModal);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  ASSERT_EQ(window.pos(), QPoint(screen.x() + (screen.width() - 498) / 2, screen.y() + (screen.height() - 501) / 2));

  struct Control {
    const char* name;
    QRect place;
  };
  const Control controls[] = {{"标签2", {11, 3, 216, 24}},
                              {"超文本浏览框1", {8, 32, 472, 320}},
                              {"列表框1", {8, 359, 472, 72}},
                              {"列表框2", {7, 416, 472, 69}},
                              {"标签1", {8, 437, 472, 32}}};
  for (const Control& c : controls) {
    auto* control = Child<QWidget>(window, c.name);
    ASSERT_TRUE(control) << c.name;
    ASSERT_EQ(control->geometry(), c.place);
    ASSERT_EQ(control->isHidden(), QString::fromUtf8(c.name) == U("列表框2"));
  }
  ASSERT_TRUE(Child<QWebEngineView>(window, "超文本浏览框1"));
  ASSERT_EQ(Child<QLabel>(window, "标签2")->text(), U("我的第一个视频"));
  ASSERT_EQ(Child<QLabel>(window, "标签1")->text(),
            U("先播放视频，等待加载完成后，双击检测出来的文件，即可下载（注意，必须完全加载了才双击下载，"
              "不然得到的只是当前加载的一部分视频而已）"));
  auto* timer = Child<QTimer>(window, "时钟1");
  ASSERT_TRUE(timer);
  ASSERT_EQ(timer->interval(), 5000);
  ASSERT_TRUE(timer->isActive());
}

// The whole road: 查看视频, a double-click on the video row, the player
// page plays, its media lands in the cache folder, the timer lists it and a
// double-click saves it with the bytes the service served.
TEST_F(VideoWindowTest, CaptureFromThePlayerPage) {
  // Left over from an earlier play: the window's opening removes it.
  fs::create_directories(Cache());
  std::ofstream(Cache() / "old[1].flv") << "old";

  ASSERT_NO_FATAL_FAILURE(OpenWindow(Sim().url()));
  MainWindow& main = W();
  AppContext& app = App();
  main.选择夹1->setCurrentIndex(2);
  main.编辑框1->setText("10001");
  main.保存位置->setText(QString::fromStdString((Temp() / "save").string()));

  main.查看视频->click();
  WaitForAction();  // the action runs on its worker
  ASSERT_EQ(Notices(), std::vector<std::string>{"该空间共有 3 个视频"});
  int row = -1;
  for (int r = 0; r < app.lists.videos.RowCount(); ++r)
    if (qz::gbk::toUtf8(app.lists.videos.Cell(r, 1)) == "我的第一个视频") row = r;
  ASSERT_TRUE(row >= 0);
  const std::string mediaPath = "/media/video/10001/1003/0.flv";
  ASSERT_EQ(app.lists.videos.Cell(row, 2), Sim().url() + "/player/10001/1003/0.html");

  // Runs inside VideoWindow's modal loop once it is open.
  bool listed = false, clicked = false, ownedByMain = false;
  QString titleShown;
  QTimer inside;
  QObject::connect(&inside, &QTimer::timeout, [&] {
    auto* window = qobject_cast<VideoWindow*>(QApplication::activeModalWidget());
    if (!window) return;
    inside.stop();
    ownedByMain = window->parentWidget() == &main;
    titleShown = Child<QLabel>(*window, "标签2")->text();
    window->SetRefreshIntervalForTest(100);
    auto* names = Child<QListWidget>(*window, "列表框1");
    listed = QTest::qWaitFor([&] { return names->count() > 0; }, 60000);
    // No tick may rebuild the list between the test's clicks.
    window->SetRefreshIntervalForTest(3600000);
    if (listed && names->count() == 1) {
      QListWidgetItem* item = names->item(0);
      const QPoint at = names->visualItemRect(item).center();
      // An item view takes a double-click only on the item its press went
      // to, as a person's first click makes it.
      QTest::mouseClick(names->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, at);
      clicked = true;
    }
    window->close();
  });
  inside.start(20);

  qz::qt::ReportView* videos = main.超级列表框_视频;
  const QRect rowRect = videos->visualRect(videos->model()->index(row, 0));
  QTest::mouseDClick(videos->viewport(), Qt::LeftButton, {}, rowRect.center());
  ASSERT_TRUE(QTest::qWaitFor([&main] { return !main.ActionRunning(); }, 4 * kPatienceMs));

  ASSERT_TRUE(ownedByMain);
  ASSERT_EQ(titleShown, U("我的第一个视频"));
  ASSERT_TRUE(listed) << "the played video never showed up in 列表框1";
  ASSERT_TRUE(clicked) << "列表框1 held more than the played video";
  ASSERT_FALSE(Notices().empty());
  EXPECT_EQ(Notices().back(), "下载成功");
  ASSERT_TRUE(!fs::exists(Cache() / "old[1].flv"));
  ASSERT_TRUE(fs::exists(Cache() / "0[1].flv"));

  const std::string savedBytes = qz::test::ReadFileBytes(Temp() / "save10001" / "视频" / "我的第一个视频.flv");
  HttpClient http;
  const std::string served = qz::DownloadBytes(http, Sim().url() + mediaPath);
  ASSERT_EQ(savedBytes.size(), size_t{200000});
  ASSERT_TRUE(savedBytes == served);
  ASSERT_TRUE(savedBytes == qzsim::media_bytes(mediaPath, 200000));
}

}  // namespace
}  // namespace qz::qt::test
