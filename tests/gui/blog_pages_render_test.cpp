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
#include "main_window_fixture.h"
#include "small_window_support.h"

namespace qz::qt::test {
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

// The list and post pages of three posts, written once for the suite and
// shown in one browser view.
class BlogPagesRenderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(dir_->isValid());
    root_ = qz::gbk::fromUtf8(dir_->path().toStdString()) + "\\10001";
    ASSERT_TRUE(qz::files::CreateFolder(root_));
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
      ASSERT_TRUE(qz::files::WriteFile(qz::blog::PostPagePath(root_, category, title, number),
                                       qz::blog::BuildPostPage(page, title, body, "")));
      ASSERT_TRUE(qz::files::WriteFile(qz::blog::PicturePath(root_, category, title, number),
                                       std::string_view(picture.constData(), static_cast<size_t>(picture.size()))));
    }
    ASSERT_TRUE(qz::files::WriteFile(qz::blog::ListPagePath(root_), qz::blog::BuildListPage(hosts, list)));
    view_ = std::make_unique<QWebEngineView>();
    view_->resize(800, 600);
    view_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view_.get(), kPatienceMs));
  }
  static void TearDownTestSuite() {
    view_.reset();
    dir_.reset();
  }

  static bool Load(const QUrl& url) {
    QSignalSpy loaded(view_.get(), &QWebEngineView::loadFinished);
    view_->load(url);
    return loaded.wait(30000) && loaded.first().first().toBool();
  }

  static QVariant Evaluate(const QString& script) {
    QVariant result;
    bool done = false;
    view_->page()->runJavaScript(script, [&](const QVariant& v) {
      result = v;
      done = true;
    });
    // An answer that never comes leaves an invalid value, which every check fails.
    if (!QTest::qWaitFor([&] { return done; }, 30000)) ADD_FAILURE() << "no answer to: " << script.toStdString();
    return result;
  }

  static void Shot(const QString& name) {
    const QByteArray shots = qgetenv("QZDL_GUI_SHOTS");
    if (shots.isEmpty()) return;
    QTest::qWait(300);  // let the compositor paint the loaded page for the picture
    view_->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(name));
  }

  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline std::string root_;  // GBK
  static inline std::unique_ptr<QWebEngineView> view_;
};

TEST_F(BlogPagesRenderTest, ListPageDecodesAndEveryLinkReachesItsPage) {
  ASSERT_TRUE(Load(QUrl::fromLocalFile(U(qz::files::HostPath(qz::blog::ListPagePath(root_))))));
  EXPECT_EQ(Evaluate("document.title").toString(), U("日志列表"));
  EXPECT_TRUE(Evaluate("document.body.innerText").toString().contains(U("春天的日记")));
  Shot("list_page.png");

  const QVariantList links =
      Evaluate("Array.from(document.querySelectorAll('table a')).map(a => [a.href, a.textContent])").toList();
  ASSERT_EQ(links.size(), static_cast<qsizetype>(std::size(kPosts)));
  const QString root = QFileInfo(U(qz::files::HostPath(root_))).canonicalFilePath();
  for (qsizetype i = 0; i < links.size(); ++i) {
    const QStringList link = links[i].toStringList();
    const Post& p = kPosts[i];
    SCOPED_TRACE(p.number);
    ASSERT_EQ(link.size(), 2);
    EXPECT_EQ(link[1], U(p.shown));
    const QString target = QFileInfo(QUrl(link[0]).toLocalFile()).canonicalFilePath();
    const QString expected = U(qz::files::HostPath(qz::blog::PostPagePath(root_, G(p.category), G(p.title), p.number)));
    EXPECT_EQ(target, QFileInfo(expected).canonicalFilePath());
    EXPECT_TRUE(target.startsWith(root)) << target.toStdString();
  }
}

TEST_F(BlogPagesRenderTest, PostPageShowsTitleBodyAndPicture) {
  for (const Post& p : kPosts) {
    SCOPED_TRACE(p.number);
    const std::string path = qz::blog::PostPagePath(root_, G(p.category), G(p.title), p.number);
    ASSERT_TRUE(Load(QUrl::fromLocalFile(U(qz::files::HostPath(path)))));
    const QString text = Evaluate("document.body.innerText").toString();
    EXPECT_TRUE(text.contains(U("返回目录"))) << text.toStdString();
    EXPECT_TRUE(text.contains(U(std::string("正文：") + p.shown))) << text.toStdString();
    EXPECT_EQ(Evaluate("document.characterSet").toString().toLower(), QString("gbk"));
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return Evaluate("document.images[0].complete && document.images[0].naturalWidth").toInt() == 40; }, 30000))
        << "the picture did not show";
    if (p.number == std::string("1")) Shot("post_page.png");
  }
}

class BlogDownloadButtonTest : public MainWindowFixture {};

TEST_F(BlogDownloadButtonTest, RunsTheDownload) {
  // Nothing listed: the run needs no service, announces itself, writes the
  // list page into the download root and reports completion.
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ASSERT_NO_FATAL_FAILURE(OpenWindow("http://127.0.0.1:9"));
  W().编辑框1->setText("20000");
  W().保存位置->setText(dir.path() + "/");
  QTest::mouseClick(W().下载, Qt::LeftButton);
  WaitForAction();  // the action runs on its worker
  EXPECT_EQ(
      boxes,
      (std::vector<Box>{
          {"提示",
           "点击确定开始下载日志，日志中图片过多或过大，可能造成软件假死，请耐心等待下载完成的提示即可，无需结束进程。"},
          {"提示", "日志下载完成！"}}));
  EXPECT_TRUE(QFileInfo::exists(dir.path() + U("/20000/目录.html")));
}

}  // namespace
}  // namespace qz::qt::test
