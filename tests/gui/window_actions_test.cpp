// MainWindow's actions on their worker thread, against the simulated
// service: one action at a time whatever is clicked meanwhile, a window that
// paints while an action waits, and Qt's own texts in Chinese.

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <sstream>

#include "blog/post_paths.h"
#include "event_spy.h"
#include "account_window_fixture.h"
#include "platform/file_system.h"
#include "platform/gbk.h"
#include "qt/message_boxes.h"
#include "qt/report_view.h"
#include "qt/shell_services.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "qt/translations.h"
#include "small_window_support.h"
#include "support/temp_dir.h"

namespace qz::qt::test {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

std::string NoBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  return text;
}

class WindowActionsTest : public AccountWindowFixture {
 protected:
  int Count(const std::string& notice) const {
    const std::vector<std::string> notices = Notices();
    return static_cast<int>(std::count(notices.begin(), notices.end(), notice));
  }

  // Everything a person could click while an action runs that would start
  // or disturb another one: the same button again (by mouse and by its
  // signal), the blog list's header, the other buttons, an album row.
  void Disturb(QPushButton* running) {
    QTest::mouseClick(running, Qt::LeftButton);
    running->click();
    QHeaderView* header = W().超级列表框_日志->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionPosition(2) + 10, 5));
    emit header->sectionClicked(2);
    for (QPushButton* other : {W().下载, W().保存为文本, W().生成CHM, W().下载1, W().查看日志, W().查看相册,
                               W().查看说说列表, W().下载说说, W().下载留言板})
      other->click();
    ReportView* albums = W().超级列表框_相册;
    if (albums->model()->rowCount() > 0)
      QTest::mouseDClick(albums->viewport(), Qt::LeftButton, {},
                         albums->visualRect(albums->model()->index(0, 1)).center());
  }
};

struct RefusedCase {
  const char* name;        // the test's name
  const char* button;      // the object name of the button that runs the action
  const char* completion;  // its completion notice
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class SecondClicksTest : public WindowActionsTest, public ::testing::WithParamInterface<RefusedCase> {};

// While an action runs, every other click is refused: the action's files
// are all right and it shows its completion box exactly once.
TEST_P(SecondClicksTest, AreRefusedDuringAnAction) {
  const RefusedCase& c = GetParam();
  const QString button = U(c.button);
  Click(W().查看日志);
  Click(W().查看相册);
  if (button != U("下载") && button != U("下载1")) Click(W().下载);
  // Slow pictures and photos keep the downloads running while the clicks come.
  Sim().AddFault("/media/.*=latency:300");
  boxes.clear();
  const ReportList& blog = App().lists.blog;
  std::vector<std::string> titlesBefore;
  for (int r = 0; r < blog.RowCount(); ++r) titlesBefore.push_back(blog.Cell(r, 1));

  auto* run = W().findChild<QPushButton*>(button);
  ASSERT_TRUE(run);
  QTest::mouseClick(run, Qt::LeftButton);
  EXPECT_TRUE(W().ActionRunning());
  Disturb(run);
  EXPECT_TRUE(W().ActionRunning());
  WaitForAction();

  EXPECT_EQ(Count(c.completion), 1);
  for (const Box& box : boxes)
    EXPECT_TRUE(box.text.find("请先") == std::string::npos && box.text.find("该QQ") == std::string::npos) << box.text;
  // The header click was refused: the rows kept their order (the e-book
  // sorts the list itself).
  std::vector<std::string> titlesAfter;
  for (int r = 0; r < blog.RowCount(); ++r) titlesAfter.push_back(blog.Cell(r, 1));
  if (button != U("生成CHM")) {
    EXPECT_EQ(titlesAfter, titlesBefore);
  }

  const std::string root = gbk::fromUtf8(dir_.path() + "/10001");
  if (button == U("保存为文本")) {
    // Each text file holds its own post: its title, and no two alike.
    std::set<std::string> texts;
    for (int r = 0; r < blog.RowCount(); ++r) {
      const std::string text =
          files::ReadFile(blog::TextFilePath(root, blog.Cell(r, 2), blog.Cell(r, 1), blog.Cell(r, 0)));
      // The list shows titles without their blanks; the page keeps them.
      EXPECT_NE(NoBlanks(text).find(NoBlanks(blog.Cell(r, 1))), std::string::npos) << gbk::toUtf8(blog.Cell(r, 1));
      texts.insert(text);
    }
    EXPECT_EQ(texts.size(), static_cast<size_t>(blog.RowCount()));
  } else if (button == U("下载")) {
    for (int r = 0; r < blog.RowCount(); ++r)
      EXPECT_TRUE(std::filesystem::exists(
          files::HostPath(blog::PostPagePath(root, blog.Cell(r, 2), blog.Cell(r, 1), blog.Cell(r, 0)))))
          << gbk::toUtf8(blog.Cell(r, 1));
  } else if (button == U("下载1")) {
    std::error_code ec;
    EXPECT_EQ(std::filesystem::file_size(dir_.path() + "/10001/家人/全家福1.jpg", ec), 40000u);
    EXPECT_EQ(std::filesystem::file_size(dir_.path() + "/10001/旅行/春游1.jpg", ec), 20000u);
  }
}

INSTANTIATE_TEST_SUITE_P(Actions, SecondClicksTest,
                         ::testing::Values(RefusedCase{"BlogDownload", "下载", "日志下载完成！"},
                                           RefusedCase{"SaveAsText", "保存为文本", "转换txt格式完成！"},
                                           RefusedCase{"EBook", "生成CHM", "电子书打包完成！"},
                                           RefusedCase{"PhotoDownload", "下载1", "下载完成"}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) {
                           return std::string(info.param.name);
                         });

// The window paints while an action waits for a slow answer: the paint
// comes while the action is still waiting, not after it.
TEST_F(WindowActionsTest, WindowPaintsWhileAnActionWaits) {
  Sim().AddFault("blog_output_titlelist=latency:5000");
  bool paintedWhileWaiting = false;
  EventSpy spy(W(), QEvent::Paint, [&] { paintedWhileWaiting = paintedWhileWaiting || W().ActionRunning(); });
  QTest::mouseClick(W().查看日志, Qt::LeftButton);
  EXPECT_TRUE(W().ActionRunning());
  spy.seen = 0;  // only what comes after the action has started counts
  W().update();
  EXPECT_TRUE(QTest::qWaitFor([&spy] { return spy.seen > 0; }, kPatienceMs));
  EXPECT_TRUE(paintedWhileWaiting);
  // Typing meanwhile goes to the screen; the action reads what was typed
  // when it started.
  W().编辑框1->setText("20000");
  WaitForAction();
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有日志 6 篇"});
  EXPECT_EQ(W().状态条1->currentMessage(), U("该QQ总共有日志 6 篇"));
}

// While an action runs, its buttons take no key that would start another,
// but Tab and Shift+Tab still move the focus on.
TEST_F(WindowActionsTest, TabMovesOnDuringAnAction) {
  Sim().AddFault("blog_output_titlelist=latency:5000");
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W(), kPatienceMs));
  W().查看日志->setFocus(Qt::TabFocusReason);
  QTest::keyClick(W().查看日志, Qt::Key_Space);
  ASSERT_TRUE(W().ActionRunning()) << "Space on 查看日志 started nothing";
  const auto focusName = [] { return QApplication::focusWidget()->objectName().toStdString(); };
  QTest::keyClick(W().查看日志, Qt::Key_Tab);
  EXPECT_EQ(focusName(), "超级列表框_日志");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(focusName(), "查看日志");
  EXPECT_TRUE(W().ActionRunning());
  WaitForAction();
  EXPECT_EQ(Notices(), std::vector<std::string>{"该QQ总共有日志 6 篇"});
}

// The bar shows nothing of the last action while the next one runs: a
// download that fails before its first progress line shows its boxes over
// an empty bar, not over the listing's count.
TEST_F(WindowActionsTest, BarClearsWhenAnActionStarts) {
  Click(W().查看日志);
  ASSERT_EQ(W().状态条1->currentMessage(), U("该QQ总共有日志 6 篇"));
  // The save location lies under a plain file: no folder can be made there.
  std::ofstream(dir_.path() + "/plain") << "x";
  W().保存位置->setText(QString::fromStdString(dir_.path() + "/plain/"));
  std::vector<std::string> barAtBoxes;
  SetMessageInterceptor([&](const std::string& title, const std::string& text) {
    boxes.push_back({title, text});
    barAtBoxes.push_back(W().状态条1->currentMessage().toStdString());
    return true;
  });
  boxes.clear();
  Click(W().下载);
  ASSERT_FALSE(boxes.empty());
  EXPECT_EQ(boxes.back().title, "错误");
  for (const std::string& bar : barAtBoxes) EXPECT_EQ(bar, "") << "the bar still showed the listing's count";
  // Once it has ended, the bar says why.
  EXPECT_TRUE(W().状态条1->currentMessage().startsWith(U("文件写入失败：")))
      << W().状态条1->currentMessage().toStdString();
}

// Qt's own buttons read in Chinese, and a box with a short text is still
// wide enough for its title.
TEST_F(WindowActionsTest, QtTextsAreChinese) {
  ASSERT_TRUE(LoadChineseTranslations(*qApp));
  QMessageBox box(QMessageBox::NoIcon, U("提示"), U("下载完成"),
                  QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Ok)->text(), U("确定"));
  EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), U("取消"));
  EXPECT_EQ(box.button(QMessageBox::Yes)->text().left(1), U("是"));
  EXPECT_EQ(box.button(QMessageBox::No)->text().left(1), U("否"));

  SetMessageInterceptor({});
  int width = 0;
  bool ok = false;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!shown) return;
    closer.stop();
    width = shown->width();
    ok = shown->buttons().size() == 1 && shown->buttons().first()->text() == U("确定");
    shown->buttons().first()->click();
  });
  closer.start(10);
  View().Notice(G("下载完成"));
  EXPECT_TRUE(ok);
  EXPECT_GE(width, TitleWidth(U("提示")));
}

// The picker opens at the save location when it is a folder, else at home.
TEST_F(WindowActionsTest, PickerStartsAtTheSaveLocation) {
  EXPECT_EQ(PickerStartFolder(gbk::fromUtf8(dir_.path())), QString::fromStdString(dir_.path()));
  EXPECT_EQ(PickerStartFolder(""), QDir::homePath());
  EXPECT_EQ(PickerStartFolder(gbk::fromUtf8(dir_.path() + "/没有这个")), QDir::homePath());
}

}  // namespace
}  // namespace qz::qt::test
