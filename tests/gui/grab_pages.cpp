// qzdl-grab-pages DIR: draws MainWindow offscreen with a few rows in its
// lists and writes one PNG per page (page1.png .. page4.png) into DIR, to look
// at the layout without a display. Not a test: it checks nothing.

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include "platform/gbk.h"
#include "qt/main_window.h"
#include "qt/qt_view.h"
#include "qt/tab_control.h"

namespace {

void Fill(qz::ReportList& list, int rows) {
  for (int r = 0; r < rows; ++r) {
    const int row = list.AppendRow();
    list.SetCell(row, 0, std::to_string(r + 1));
    for (int c = 1; c < list.ColumnCount(); ++c)
      list.SetCell(row, c, qz::G("示例文字 ") + std::to_string(r + 1) + "-" + std::to_string(c));
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication application(argc, argv);
  const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

  qz::qt::QtView view;
  qz::HttpClient http;
  qz::AppContext app(view, http, qz::ServiceHosts("http://127.0.0.1:9"));
  qz::qt::MainWindow window(app, view);
  Fill(app.lists.blog, 30);
  Fill(app.lists.albums, 4);
  Fill(app.lists.photos, 6);
  Fill(app.lists.videos, 5);
  Fill(app.lists.moods, 8);
  app.lists.blog.SetCurrentRow(2);
  view.SetEditText(qz::EditBox::QQ, "12345");
  view.SetEditText(qz::EditBox::SaveLocation, qz::G("D:\\下载"));
  window.show();
  view.Progress(qz::G("正在读取日志列表"), 15, 30);

  for (int page = 0; page < window.选择夹1->count(); ++page) {
    window.选择夹1->setCurrentIndex(page);
    QApplication::processEvents();
    const QString file = QDir(dir).filePath(QString("page%1.png").arg(page + 1));
    if (!window.grab().save(file)) return 1;
  }
  return 0;
}
