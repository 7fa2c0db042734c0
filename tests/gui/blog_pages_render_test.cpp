// The blog download's pages in a real browser engine, offscreen: the list
// page and a post page decode as Chinese (they declare gb2312), every link of
// the list page reaches the post page it names, whatever the name holds, and
// the post page shows its local picture. Also: the button 下载 of the main
// window runs the download.
//
// QZDL_GUI_SHOTS=DIR keeps a screenshot of each page in DIR for a look.

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineView>

#include "blog/list_page.h"
#include "blog/post_page.h"
#include "blog/post_paths.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "platform/report_list.h"
#include "qt/main_window.h"
#include "qt/message_boxes.h"
#include "qt/qt_view.h"

using qz::G;

namespace {

QString U(const std::string& utf8) { return QString::fromStdString(utf8); }

struct Post {
  const char* number;
  const char* title;  // as the service lists it: HTML text
  const char* category;
  const char* shown;  // the title as the browser shows it
};

// Names that need the safe-name rule or the link escapes to be reachable.
const Post kPosts[] = {
    {"1", "春天的日记", "个人日记", "春天的日记"},
    {"2", "C#与&amp;笔记", "我的 分类", "C#与&笔记"},
    {"3", "100%完成", "..\\..\\外面", "100%完成"},
};

// A small picture: a red square saved as PNG under the .jpg name the download
// gives every picture (browsers go by the bytes).
QByteArray PictureBytes() {
  QImage image(40, 40, QImage::Format_RGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

}  // namespace

class BlogPagesRenderTest : public QObject {
  Q_OBJECT

 public:
  static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

 private:
  QTemporaryDir dir_;
  std::string root_;  // GBK
  QWebEngineView view_;

  bool Load(const QUrl& url) {
    QSignalSpy loaded(&view_, &QWebEngineView::loadFinished);
    view_.load(url);
    return loaded.wait(30000) && loaded.first().first().toBool();
  }

  QVariant Evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    view_.page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    // An answer that never comes leaves an invalid value, which every check fails.
    if (!QTest::qWaitFor([&] { return done; }, 30000)) qWarning("no answer to: %s", qPrintable(script));
    return result;
  }

  void Shot(const QString& name) {
    const QByteArray shots = qgetenv("QZDL_GUI_SHOTS");
    if (shots.isEmpty()) return;
    QTest::qWait(300);  // let the compositor paint the loaded page for the picture
    view_.grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(name));
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir_.isValid());
    root_ = qz::gbk::fromUtf8(dir_.path().toStdString()) + "\\10001";
    QVERIFY(qz::files::CreateFolder(root_));
    const qz::ServiceHosts hosts("http://127.0.0.1:9");
    const qz::blog::PostPageTemplate page = qz::blog::MakePostPageTemplate(hosts);
    qz::ReportList list({{"a"}, {"b"}, {"c"}, {"d"}, {"e"}});
    const QByteArray picture = PictureBytes();
    for (const Post& p : kPosts) {
      const std::string number = p.number, title = G(p.title), category = G(p.category);
      const int row = list.AppendRow();
      list.SetCell(row, 0, number);
      list.SetCell(row, 1, title);
      list.SetCell(row, 2, category);
      list.SetCell(row, 3, "2009-03-01 10:00");
      const std::string pictureName = qz::blog::PictureFileName(title, number);
      const std::string body = G("<p>正文：") + title + G("</p><p><img src=\"") + qz::blog::PageHref(pictureName) +
                               "\" style=\"width:40px\"></p>";
      qz::files::CreateFolder(qz::blog::CategoryFolderPath(root_, category));
      QVERIFY(qz::files::WriteFile(qz::blog::PostPagePath(root_, category, title, number),
                                   qz::blog::BuildPostPage(page, title, body, "")));
      QVERIFY(qz::files::WriteFile(qz::blog::PicturePath(root_, category, title, number),
                                   std::string_view(picture.constData(), static_cast<size_t>(picture.size()))));
    }
    QVERIFY(qz::files::WriteFile(qz::blog::ListPagePath(root_), qz::blog::BuildListPage(hosts, list)));
    view_.resize(800, 600);
    view_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view_));
  }

  void listPageDecodesAndEveryLinkReachesItsPage() {
    QVERIFY(Load(QUrl::fromLocalFile(U(qz::files::HostPath(qz::blog::ListPagePath(root_))))));
    QCOMPARE(Evaluate("document.title").toString(), U("日志列表"));
    QVERIFY(Evaluate("document.body.innerText").toString().contains(U("春天的日记")));
    Shot("list_page.png");

    const QVariantList links =
        Evaluate("Array.from(document.querySelectorAll('table a')).map(a => [a.href, a.textContent])").toList();
    QCOMPARE(links.size(), static_cast<qsizetype>(std::size(kPosts)));
    for (qsizetype i = 0; i < links.size(); ++i) {
      const QStringList link = links[i].toStringList();
      const Post& p = kPosts[i];
      QCOMPARE(link[1], U(p.shown));
      const QString target = QUrl(link[0]).toLocalFile();
      const QString expected = U(qz::files::HostPath(qz::blog::PostPagePath(root_, G(p.category), G(p.title), p.number)));
      QCOMPARE(QFileInfo(target).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
      QVERIFY2(QFileInfo(target).canonicalFilePath().startsWith(QFileInfo(U(qz::files::HostPath(root_))).canonicalFilePath()),
               qPrintable(target));
    }
  }

  void postPageShowsTitleBodyAndPicture() {
    for (const Post& p : kPosts) {
      const std::string path = qz::blog::PostPagePath(root_, G(p.category), G(p.title), p.number);
      QVERIFY(Load(QUrl::fromLocalFile(U(qz::files::HostPath(path)))));
      const QString text = Evaluate("document.body.innerText").toString();
      QVERIFY2(text.contains(U("返回目录")), qPrintable(text));
      QVERIFY2(text.contains(U(std::string("正文：") + p.shown)), qPrintable(text));
      QCOMPARE(Evaluate("document.characterSet").toString().toLower(), QString("gbk"));
      QTRY_COMPARE_WITH_TIMEOUT(Evaluate("document.images[0].complete && document.images[0].naturalWidth").toInt(),
                                40, 30000);
      if (p.number == std::string("1")) Shot("post_page.png");
    }
  }

  void downloadButtonRunsTheDownload() {
    // Nothing listed: the run needs no service, announces itself, writes the
    // list page into the download root and reports completion.
    std::vector<std::string> boxes;
    qz::qt::SetMessageInterceptor([&](const std::string& title, const std::string& text) {
      boxes.push_back(title + ": " + text);
      return true;
    });
    qz::qt::QtView view;
    qz::HttpClient http;
    qz::AppContext app(view, http, qz::ServiceHosts("http://127.0.0.1:9"));
    qz::qt::MainWindow window(app, view);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.编辑框1->setText("20000");
    window.保存位置->setText(dir_.path() + "/");
    QTest::mouseClick(window.下载, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!window.ActionRunning(), 60000);  // the action runs on its worker
    qz::qt::SetMessageInterceptor({});
    QCOMPARE(boxes, (std::vector<std::string>{
                        "提示: 点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。",
                        "提示: 日志下载完成！"}));
    QVERIFY(QFileInfo::exists(dir_.path() + U("/20000/目录.html")));
  }
};

QTEST_MAIN(BlogPagesRenderTest)
#include "blog_pages_render_test.moc"
