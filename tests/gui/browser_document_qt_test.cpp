// BrowserDocument over the Qt window tree and real web engine pages,
// offscreen: the search for the page's window among widgets, reading the
// page's properties by name, and the text export through a hidden box.

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "blog/post_paths.h"
#include "blog/save_posts_as_text.h"
#include "platform/browser_document.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "qt/browser_box.h"
#include "qt/browser_control_qt.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"
#include "qt/report_view.h"
#include "qt/window_tree_qt.h"
#include "shell/app_context.h"
#include "main_window_fixture.h"
#include "small_window_support.h"
#include "support/fake_view.h"
#include "support/temp_dir.h"

namespace qz::qt::test {
namespace {

// The recording view of the tests, with the window's message loop: the text
// export waits for pages that load in the browser engine.
class EventServingView : public qz::test::FakeView {
 public:
  void ServePendingMessages() override { QCoreApplication::processEvents(); }
  void WaitWithMessages(int ms) override { QTest::qWait(ms); }
};

// Counts the connections made to it and answers none: a page that reached
// the network would show here.
class WatchingServer : public QTcpServer {
 public:
  WatchingServer() {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        ++connections;
        socket->disconnectFromHost();
      }
    });
  }
  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(serverPort()) + path;
  }
  int connections = 0;
};

// Serves one page at every address, its n-th answer "visit n", each after
// the delay given for it in turn (a negative delay: no answer at all), never
// from a cache.
class PacedServer : public QTcpServer {
 public:
  explicit PacedServer(std::vector<int> delaysMs) : delaysMs_(std::move(delaysMs)) {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection())
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          if (!socket->readAll().contains("\r\n\r\n") || socket->property("asked").toBool()) return;
          socket->setProperty("asked", true);
          const int visit = ++requests;
          const int delay = visit <= static_cast<int>(delaysMs_.size()) ? delaysMs_[visit - 1] : 0;
          if (delay < 0) return;
          QTimer::singleShot(delay, socket, [socket, visit] {
            const QByteArray body = "<html><body><p>visit " + QByteArray::number(visit) + "</p></body></html>";
            socket->write(
                "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nCache-Control: no-store\r\n"
                "Connection: close\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
          });
        });
    });
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(serverPort()) + "/page.html"; }
  int requests = 0;

 private:
  std::vector<int> delaysMs_;
};

// Pages written into one temporary folder for the suite.
class BrowserDocumentQtTest : public MainWindowFixture {
 protected:
  static void SetUpTestSuite() { temp_ = std::make_unique<qz::test::TempDir>("qzdl-browser"); }
  static void TearDownTestSuite() { temp_.reset(); }
  void SetUp() override {
    MainWindowFixture::SetUp();
    ASSERT_FALSE(temp_->path().empty());
    dir_ = temp_->path();
  }

  // A GBK page file; returns its GBK path.
  std::string WritePage(const std::string& name, const std::string& utf8Body) {
    const std::string path = qz::gbk::fromUtf8((dir_ / name).string());
    qz::files::WriteFile(path, G("<!DOCTYPE html><html><head><meta http-equiv='Content-Type' "
                                 "content='text/html; charset=gb2312'><title>T</title></head><body>" +
                                 utf8Body + "</body></html>"));
    return path;
  }
  static void Load(BrowserBox* box, const std::string& gbkPath) {
    BrowserControlQt control(box);
    control.Navigate(gbkPath);
    ASSERT_TRUE(control.WaitUntilLoaded(20000));
  }

  static inline std::unique_ptr<qz::test::TempDir> temp_;
  std::filesystem::path dir_;
};

TEST_F(BrowserDocumentQtTest, SearchOrderAndAttach) {
  // top
  //   panel            (first child)
  //     inner
  //       first box    (deep inside the first subtree)
  //   second box       (a later sibling)
  QWidget top;
  auto* panel = new QWidget(&top);
  auto* inner = new QWidget(panel);
  auto* first = new BrowserBox(inner);
  auto* second = new BrowserBox(&top);
  second->raise();  // on top of the panel: met after it, as the later sibling
  panel->raise();
  Load(first, WritePage("a.html", "<p>页面甲</p><p>second line</p>"));
  Load(second, WritePage("b.html", "<p>page B</p>"));

  QtWindowTree& tree = QtWindowTree::Shared();
  ASSERT_EQ(qz::SystemWindowTree(), &tree);
  BrowserDocument doc;
  const WindowHandle topHandle = tree.HandleOf(&top);
  ASSERT_EQ(doc.FindServerWindow(topHandle), tree.HandleOf(first));
  ASSERT_EQ(QString::fromStdString(tree.ClassName(tree.HandleOf(first), 255)), QString("Internet Explorer_Server"));
  ASSERT_EQ(QString::fromStdString(tree.ClassName(tree.HandleOf(first), 9)), QString("Internet"));

  ASSERT_TRUE(doc.Attach(nullptr, topHandle));
  ASSERT_EQ(QString::fromStdString(qz::gbk::toUtf8(doc.ReadProperty("innerText"))),
            QString::fromUtf8("页面甲\n\nsecond line"));
  const std::string outer = doc.ReadProperty("outerHTML");
  ASSERT_TRUE(outer.rfind("<html>", 0) == 0) << outer;  // the root element only, no document type
  ASSERT_TRUE(outer.ends_with("</html>"));
  ASSERT_EQ(QString::fromStdString(doc.ReadProperty("title")), QString("T"));
  ASSERT_EQ(QString::fromStdString(doc.ReadProperty("innertext")), QString());  // the document's own: none
  ASSERT_EQ(QString::fromStdString(doc.ReadProperty("noSuchProperty")), QString());

  // The box itself is used directly.
  ASSERT_TRUE(doc.Attach(nullptr, tree.HandleOf(second)));
  ASSERT_EQ(QString::fromStdString(doc.ReadProperty("innerText")), QString("page B"));

  // A failed attach keeps page B; a copy reads it too, after the original is gone.
  auto original = std::make_unique<BrowserDocument>(doc);
  auto* noBrowser = new QWidget(&top);
  ASSERT_TRUE(!original->Attach(nullptr, tree.HandleOf(noBrowser)));
  ASSERT_EQ(QString::fromStdString(original->ReadProperty("innerText")), QString("page B"));
  const BrowserDocument copy = *original;
  original.reset();
  BrowserDocument reader = copy;
  ASSERT_EQ(QString::fromStdString(reader.ReadProperty("innerText")), QString("page B"));

  // The document is the one taken out: once the box shows another page,
  // reads of the old one give nothing.
  Load(second, WritePage("c.html", "<p>page C</p>"));
  ASSERT_EQ(QString::fromStdString(reader.ReadProperty("innerText")), QString());
  ASSERT_TRUE(reader.Attach(nullptr, tree.HandleOf(second)));
  ASSERT_EQ(QString::fromStdString(reader.ReadProperty("innerText")), QString("page C"));
}

// Loading the address the box shows already gives the new document, never
// the one it replaces: not while the new answer is slow to come (the old
// document is complete and of the same address), nor when the load before,
// of the same address, is cut short by it.
TEST_F(BrowserDocumentQtTest, AnAddressLoadedAgainGivesItsNewDocument) {
  struct Case {
    const char* name;
    std::vector<int> delaysMs;  // of the server's answers, in turn
    int firstWaitMs;            // how long the first load is waited for
    bool firstLoads;
    std::string text;  // of the second load
  } cases[] = {
      {"slow second answer", {0, 1500}, 20000, true, "visit 2"},
      {"first load cut short", {-1, 0}, 300, false, "visit 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PacedServer server(c.delaysMs);
    ASSERT_TRUE(server.isListening());
    BrowserBox box;
    BrowserControlQt control(&box);
    // A page of its own first: the document a cut-short load leaves shown.
    Load(&box, WritePage("before.html", "<p>page before</p>"));
    control.Navigate(server.Address());
    ASSERT_EQ(control.WaitUntilLoaded(c.firstWaitMs), c.firstLoads);
    control.Navigate(server.Address());
    ASSERT_TRUE(control.WaitUntilLoaded(20000));
    BrowserDocument doc;
    ASSERT_TRUE(doc.Attach(nullptr, QtWindowTree::Shared().HandleOf(&box)));
    EXPECT_EQ(QString::fromStdString(doc.ReadProperty("innerText")), QString::fromStdString(c.text));
    EXPECT_EQ(server.requests, 2);
  }
}

// The text export reads saved pages, whose bodies are whatever the service
// sent: each file gets the visible text of its own page as markup alone
// makes it. Scripts do not run, the page goes nowhere else (refresh, frames,
// links), and nothing beyond it is read: no file of the machine, no address
// on the network, not even a style sheet planted beside it.
TEST_F(BrowserDocumentQtTest, TextExportReadsEachPageAsMarkupAlone) {
  EventServingView view;
  view.qq = "10001";
  view.saveLocation = qz::gbk::fromUtf8(dir_.string()) + "\\";
  qz::HttpClient http;
  qz::AppContext app(view, http, qz::ServiceHosts("http://127.0.0.1:9"));
  const std::string root = view.saveLocation + "10001";
  qz::files::CreateFolder(root);
  qz::files::CreateFolder(root + "\\" + G("生活"));
  // A secret beside the download: a page that could read files would copy it.
  const std::filesystem::path secret = dir_ / "secret.txt";
  std::ofstream(secret) << "SECRET-LINE";
  const std::string secretUrl = "file://" + secret.string();
  WatchingServer network;
  ASSERT_TRUE(network.isListening());
  // A style sheet planted where the pages look for one: it would hide the text.
  qz::files::WriteFile(root + "\\" + G("生活") + "\\cmfu.css", "p { display: none }");

  struct Post {
    std::string title, body, text;
  } posts[] = {
      {"春天", "<div>春天来了</div><p>第二段</p>", "春天来了\n\n第二段"},
      {"脚本", "<p>甲</p><script>document.write('<p>written</p>')</script><p>乙</p>", "甲\n\n乙"},
      {"循环", "<p>丙</p><script>while (true) {}</script><p>丁</p>", "丙\n\n丁"},
      {"刷新", "<meta http-equiv='refresh' content='0;url=" + secretUrl + "'><p>戊</p>", "戊"},
      {"读取",
       "<p>己</p><script>var r = new XMLHttpRequest(); r.open('GET', '" + secretUrl +
           "', false); r.send(); document.write(r.responseText);</script>",
       "己"},
      {"框架", "<p>庚</p><iframe src='" + secretUrl + "'></iframe><object data='" + secretUrl + "'></object>", "庚"},
      {"网络",
       "<p>辛</p><img src='" + network.Address("/a.jpg") + "'><link rel=stylesheet href='" + network.Address("/b.css") +
           "'><iframe src='" + network.Address("/c.html") + "'></iframe><script src='" + network.Address("/d.js") +
           "'></script>",
       "辛"},
      {"链接", "<p><a id=a href='" + secretUrl + "' target=_blank>壬</a></p>", "壬"},
  };
  for (size_t i = 0; i < std::size(posts); ++i) {
    const auto& p = posts[i];
    const std::string number = std::to_string(i + 1);
    const int r = app.lists.blog.AppendRow();
    app.lists.blog.SetCell(r, 0, number);
    app.lists.blog.SetCell(r, 1, G(p.title));
    app.lists.blog.SetCell(r, 2, G("生活"));
    qz::files::WriteFile(qz::blog::PostPagePath(root, G("生活"), G(p.title), number),
                         G("<html><head><meta http-equiv='Content-Type' content='text/html; charset=gb2312'>"
                           "<LINK href=\"cmfu.css\" type=text/css rel=stylesheet></head><body>" +
                           p.body + "</body></html>"));
  }
  BrowserBox box;  // hidden, like 超文本浏览框1
  BrowserControlQt control(&box);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    view.notices.clear();
    qz::blog::SavePostsAsText(app, control);
    ASSERT_EQ(view.notices, std::vector<std::string>{"转换txt格式完成！"});
    for (size_t i = 0; i < std::size(posts); ++i) {
      const auto& p = posts[i];
      const std::string text =
          qz::files::ReadFile(qz::blog::TextFilePath(root, G("生活"), G(p.title), std::to_string(i + 1)));
      EXPECT_EQ(QString::fromStdString(qz::gbk::toUtf8(text)).trimmed(), QString::fromStdString(p.text)) << p.title;
    }
  }
  // A late refresh or frame is refused as well: the box still shows the last page.
  QTest::qWait(300);
  EXPECT_EQ(box.url().fileName(), QString::fromStdString(qz::gbk::toUtf8(G("链接8.html"))));
  EXPECT_EQ(network.connections, 0);
}

// The window's buttons and the header click run these actions.
TEST_F(BrowserDocumentQtTest, MainWindowRunsTheActions) {
  ASSERT_NO_FATAL_FAILURE(OpenWindow("http://127.0.0.1:9"));  // no nickname answers
  MainWindow& window = W();
  AppContext& app = App();
  window.编辑框1->setText("20001");
  window.保存位置->setText(QString::fromStdString((dir_ / "w").string()));
  const std::string root = qz::gbk::fromUtf8((dir_ / "w20001").string());
  qz::files::CreateFolder(root);
  qz::files::CreateFolder(root + "\\" + G("日记"));
  for (const char* number : {"1", "2", "10"}) {
    const int r = app.lists.blog.AppendRow();
    app.lists.blog.SetCell(r, 0, number);
    app.lists.blog.SetCell(r, 1, G("篇") + number);
    app.lists.blog.SetCell(r, 2, G("日记"));
    qz::files::WriteFile(qz::blog::PostPagePath(root, G("日记"), G("篇") + number, number),
                         G("<html><body><p>第") + number + G("篇</p></body></html>"));
  }

  // Each action runs on the window's worker; the test waits for its end.
  window.超级列表框_日志->header()->sectionClicked(0);
  WaitForAction();
  ASSERT_EQ(QString::fromStdString(app.lists.blog.Cell(0, 0) + app.lists.blog.Cell(1, 0) + app.lists.blog.Cell(2, 0)),
            QString("2101"));

  window.保存为文本->click();
  WaitForAction();
  ASSERT_EQ(Notices(), std::vector<std::string>{"转换txt格式完成！"});
  ASSERT_EQ(QString::fromStdString(
                qz::gbk::toUtf8(qz::files::ReadFile(qz::blog::TextFilePath(root, G("日记"), G("篇10"), "10")))),
            QString::fromUtf8("第10篇"));

  boxes.clear();
  window.生成CHM->click();
  WaitForAction();
  const std::vector<std::string> bookBoxes = Notices();
  const char* path = std::getenv("PATH");
  const bool haveCompiler = !qz::FindProgramOnPath("chmcmd", path ? path : "").empty();
  ASSERT_EQ(bookBoxes.size(), size_t{1});
  EXPECT_EQ(bookBoxes[0] == "电子书打包完成！", haveCompiler);
  ASSERT_EQ(std::filesystem::exists(dir_ / "w20001" / "的日志.chm"), haveCompiler);
  ASSERT_TRUE(!std::filesystem::exists(dir_ / "w20001" / "index.html"));
}

}  // namespace
}  // namespace qz::qt::test
