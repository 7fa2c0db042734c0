// MainWindow offscreen: every control where the layout puts it, the lists as
// views over the core lists, and the handlers bound so far. Message boxes,
// the shell and the folder picker are intercepted; no person is needed.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>

#include "event_spy.h"
#include "main_window_fixture.h"
#include "platform/gbk.h"
#include "qt/browser_box.h"
#include "qt/main_window_layout.h"
#include "qt/message_boxes.h"
#include "qt/report_view.h"
#include "qt/status_strip.h"
#include "qt/tab_control.h"
#include "qt/window_placement.h"
#include "small_window_support.h"

namespace qz::qt {
// A failing row of the layout shows the control's name rather than its bytes.
static void PrintTo(const ControlPlace& c, std::ostream* out) { *out << c.name; }
}  // namespace qz::qt

namespace qz::qt::test {
namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A port nothing listens on: the window may load its statistics page from
// there, but never reaches out of this machine.
constexpr const char* kNoService = "http://127.0.0.1:9";

// Rows of `image` that carry any pixel darker than the background.
std::vector<int> InkRows(const QImage& image) {
  std::vector<int> rows;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) {
        rows.push_back(y);
        break;
      }
  return rows;
}

// MainWindow made against no service, not yet shown: a test shows it when
// what it checks needs a window on the screen.
class MainWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    MakeWindow(kNoService);
  }

  MainLists& Lists() { return App().lists; }
};

// A table of cases over the same window; each case names itself by `label`.
template <class Case>
class MainWindowCaseTest : public MainWindowTest, public ::testing::WithParamInterface<Case> {};

template <class Case>
std::string CaseLabel(const ::testing::TestParamInfo<Case>& info) {
  return info.param.label;
}

// A failing case shows its label rather than its bytes.
template <class Case>
requires requires(const Case& c) { std::string(c.label); }
void PrintTo(const Case& c, std::ostream* out) { *out << c.label; }

TEST_F(MainWindowTest, WindowFrame) {
  EXPECT_EQ(W().windowTitle(), U("VorlixQQ空间下载器 V 3.2"));
  EXPECT_EQ(W().size(), QSize(639, 656));
  EXPECT_EQ(W().minimumSize(), QSize(639, 656));
  EXPECT_EQ(W().maximumSize(), QSize(639, 656));
  const Qt::WindowFlags flags = W().windowFlags();
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint) << "no minimize box";
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << "no close box";
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << "a maximize box";
  const QPoint centred = CentredOuterRect(W()).topLeft();
  EXPECT_EQ(W().pos(), centred) << "before it is shown";
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  EXPECT_EQ(W().pos(), centred) << "once it is shown";
}

// Where a window is centred: on its screen, but never with part of its frame
// outside the screen's available area, least of all its title bar.
struct PlaceCase {
  const char* label;
  QSize outer;
  QRect screen, available;
  QPoint expected;
};

class CentredPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(CentredPlaceTest, InsideTheAvailableArea) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(CentredPlace(c.outer, c.screen, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, CentredPlaceTest,
    ::testing::Values(PlaceCase{"FitsCentred", {639, 656}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {640, 212}},
                      PlaceCase{"OddSizesRoundDown", {639, 656}, {0, 0, 1366, 767}, {0, 0, 1366, 767}, {363, 55}},
                      // 1920 x 1080 at 2x scaling: a 960 x 540 screen, lower than the window.
                      PlaceCase{"TallerThanTheScreen", {639, 656}, {0, 0, 960, 540}, {0, 0, 960, 540}, {160, 0}},
                      PlaceCase{"LargerBothWays", {639, 656}, {0, 0, 600, 400}, {0, 0, 600, 400}, {0, 0}},
                      // A task bar along the bottom: the centred window would reach under it.
                      PlaceCase{"AboveTheTaskBar", {639, 656}, {0, 0, 1024, 700}, {0, 0, 1024, 660}, {192, 4}},
                      // A panel along the top of a low screen: the title bar stays below it.
                      PlaceCase{"BelowATopPanel", {639, 656}, {0, 0, 960, 540}, {0, 30, 960, 510}, {160, 30}},
                      // A second screen to the right of the first.
                      PlaceCase{"SecondScreen", {639, 656}, {1920, 0, 960, 540}, {1920, 0, 960, 540}, {2080, 0}}),
    CaseLabel<PlaceCase>);

// The layout table itself: 45 controls with names of their own, each in a
// parent that exists before it (the window, a page, a group box) and inside
// that parent's area.
TEST(MainWindowLayoutTest, NamesUniqueAndEachInsideItsParent) {
  const auto layout = MainWindowLayout();
  EXPECT_EQ(layout.size(), size_t{45});
  std::map<QString, QRect> areas = {{"", QRect(0, 0, 639, 656)},
                                    {"page1", QRect(0, 0, 630, 600)},
                                    {"page2", QRect(0, 0, 630, 600)},
                                    {"page3", QRect(0, 0, 630, 600)},
                                    {"page4", QRect(0, 0, 630, 600)}};
  std::set<QString> names;
  for (const ControlPlace& c : layout) {
    const QString name = U(c.name);
    EXPECT_TRUE(names.insert(name).second) << c.name << " named twice";
    const auto parent = areas.find(U(c.parent));
    if (parent == areas.end()) {
      ADD_FAILURE() << c.name << ": its parent " << c.parent << " is no frame listed before it";
      continue;
    }
    EXPECT_TRUE(parent->second.contains(c.place)) << c.name << " is not inside its parent " << c.parent;
    if (c.kind == ControlKind::Group) areas[name] = QRect(QPoint(0, 0), c.place.size());
  }
}

// The class each kind of the table makes; this test's own, not the window's.
const char* ClassOf(ControlKind kind) {
  static const std::map<ControlKind, const char*> classes = {
      {ControlKind::Label, "QLabel"},         {ControlKind::Edit, "QLineEdit"},
      {ControlKind::Button, "QPushButton"},   {ControlKind::Link, "qz::qt::Hyperlink"},
      {ControlKind::Group, "QGroupBox"},      {ControlKind::List, "qz::qt::ReportView"},
      {ControlKind::CheckBox, "QCheckBox"},   {ControlKind::Browser, "QWebEngineView"},
      {ControlKind::StatusBar, "QStatusBar"}, {ControlKind::Tabs, "qz::qt::TabControl"},
  };
  return classes.at(kind);
}

// Every control of the table MainWindow builds itself from, as the window
// made it: its class, parent, place and text.
using ControlTest = MainWindowCaseTest<ControlPlace>;

TEST_P(ControlTest, StandsWhereTheLayoutPutsIt) {
  const ControlPlace& c = GetParam();
  const QString name = U(c.name);
  SCOPED_TRACE(c.name);
  QWidget* control = Named(name);
  ASSERT_NE(control, nullptr) << "missing, or more than one control of that name";
  EXPECT_TRUE(control->inherits(ClassOf(c.kind))) << "a " << control->metaObject()->className();

  const QString parent = U(c.parent);
  QWidget* expectedParent = nullptr;
  if (parent.isEmpty()) expectedParent = &W();
  else if (parent.startsWith("page")) expectedParent = W().选择夹1->page(parent.right(1).toInt() - 1);
  else expectedParent = Named(parent);
  ASSERT_NE(expectedParent, nullptr) << "no parent " << c.parent;
  EXPECT_EQ(control->parentWidget(), expectedParent) << "not in " << c.parent;
  // The status bar is docked along the bottom, the window's full width.
  const QRect place = c.kind == ControlKind::StatusBar ? QRect(0, 636, 639, 20) : c.place;
  EXPECT_EQ(control->geometry(), place);
  EXPECT_EQ(TextOf(*control), U(c.text));

  // Everything starts enabled and not hidden, except the browser box.
  EXPECT_TRUE(control->isEnabled()) << "disabled";
  EXPECT_EQ(control->isHidden(), c.kind == ControlKind::Browser) << "hidden or shown against the layout";
}

// gtest names a case in ASCII only: the kind and the row of the table; the
// control's own name comes with every failure.
std::string ControlLabel(const ::testing::TestParamInfo<ControlPlace>& info) {
  std::string kind = ClassOf(info.param.kind);
  kind = kind.substr(kind.rfind(':') + 1);
  if (kind.front() == 'Q') kind.erase(0, 1);
  return "row" + std::to_string(info.index) + "_" + kind;
}

INSTANTIATE_TEST_SUITE_P(Layout, ControlTest, ::testing::ValuesIn(MainWindowLayout().begin(), MainWindowLayout().end()),
                         ControlLabel);

// A control placed on a page at (left, top) sits at that place of the tab
// control: the pages span the whole control, under the tab strip.
TEST_F(MainWindowTest, TabPages) {
  TabControl* tabs = W().选择夹1;
  ASSERT_EQ(tabs->count(), 4);
  EXPECT_EQ(tabs->tabText(0), U(" 日志下载 "));
  EXPECT_EQ(tabs->tabText(1), U(" 相册下载 "));
  EXPECT_EQ(tabs->tabText(2), U(" 视频下载 "));
  EXPECT_EQ(tabs->tabText(3), U(" 说说下载 "));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tabs->page(i)->geometry(), QRect(0, 0, 630, 600)) << "page " << i + 1;

  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const std::vector<QWidget*> pageButtons = {W().查看日志, W().查看相册, W().查看视频, W().查看说说列表};
  for (int shown = 0; shown < 4; ++shown) {
    SCOPED_TRACE("page " + std::to_string(shown + 1) + " shown");
    tabs->setCurrentIndex(shown);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(pageButtons[i]->isVisible(), i == shown) << pageButtons[i]->objectName().toStdString();
    // The window's own controls are there on every page.
    EXPECT_TRUE(W().编辑框1->isVisible()) << "编辑框1";
    EXPECT_TRUE(W().到目录->isVisible()) << "到目录";
  }
}

// Which control a click reaches where controls overlap.
struct ClickCase {
  const char* label;
  int page;
  const char* target;
  QPoint where;  // in the window
};

using ClickTargetTest = MainWindowCaseTest<ClickCase>;

TEST_P(ClickTargetTest, ReachesTheControlOnTop) {
  const ClickCase& c = GetParam();
  SCOPED_TRACE(c.target);
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().选择夹1->setCurrentIndex(c.page);
  QWidget* hit = W().childAt(c.where);
  QWidget* expected = Named(U(c.target));
  ASSERT_NE(expected, nullptr) << "no control " << c.target;
  ASSERT_NE(hit, nullptr) << "nothing under the click";
  EXPECT_TRUE(hit == expected || expected->isAncestorOf(hit))
      << "the click reached " << hit->objectName().toStdString() << " (a " << hit->metaObject()->className() << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Overlaps, ClickTargetTest,
    ::testing::Values(
        // The blog list covers the picture queue behind it (queue centre:
        // 分组框2 at 10,87 on the window, queue at 8,204 of it).
        ClickCase{"BlogListOverPictureQueue", 0, "超级列表框_日志", QPoint(10 + 8 + 294, 87 + 204 + 120)},
        // The video list covers the working list of the video scan.
        ClickCase{"VideoListOverWorkingList", 2, "超级列表框_视频", QPoint(10 + 4 + 52 + 236, 87 + 8 + 103 + 144)},
        // A list framed by a group box gets the mouse, not the frame.
        ClickCase{"AlbumListInsideItsFrame", 1, "超级列表框_相册", QPoint(10 + 8 + 297, 87 + 23 + 84)},
        ClickCase{"PhotoListInsideItsFrame", 1, "超级列表框_相片", QPoint(10 + 8 + 297, 87 + 215 + 112)},
        // The status bar is docked below the pages; no list lies under it.
        ClickCase{"BlogListWhereTheBarWasDrawn", 0, "超级列表框_日志", QPoint(300, 450)},
        ClickCase{"StatusBarAlongTheBottom", 0, "状态条1", QPoint(300, 646)},
        // The window's controls lie over the pages.
        ClickCase{"FolderButtonOverThePage", 0, "到目录", QPoint(520 + 44, 543 + 12)},
        ClickCase{"QqEditOverTheFrame", 1, "编辑框1", QPoint(80 + 48, 46 + 12)},
        ClickCase{"CommentsCheckBox", 0, "选择框1", QPoint(10 + 5 + 8, 87 + 458 + 8)}),
    CaseLabel<ClickCase>);

// What a person sees on each page: the page's controls inside the page,
// below the tab strip, and none of them overlapping another control, of the
// page or of the window's own. Frames hold controls, so they are left out, as
// are the two lists that lie behind another list on purpose (the click tests
// above show that the list in front takes the mouse).
struct PageCase {
  const char* label;
  int page;
};

using PageControlsTest = MainWindowCaseTest<PageCase>;

TEST_P(PageControlsTest, InsideThePageAndApart) {
  const PageCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  TabControl* tabs = W().选择夹1;
  tabs->setCurrentIndex(c.page);
  QWidget* page = tabs->page(c.page);
  const QRect pageArea(page->mapTo(&W(), QPoint(0, 0)), page->size());
  const int belowStrip = tabs->tabBar()->mapTo(&W(), QPoint(0, tabs->tabBar()->height())).y();
  const std::set<QString> behind = {U("超级列表框2"), U("超级列表框_日志1")};
  struct Shown {
    const char* name;
    QRect place;  // in the window
    bool onPage;
  };
  std::vector<Shown> shown;
  for (const ControlPlace& control : MainWindowLayout()) {
    if (control.kind == ControlKind::Group || control.kind == ControlKind::Tabs || behind.count(U(control.name)))
      continue;
    QWidget* widget = Named(U(control.name));
    ASSERT_NE(widget, nullptr) << control.name;
    if (widget->isVisible())
      shown.push_back(
          {control.name, QRect(widget->mapTo(&W(), QPoint(0, 0)), widget->size()), page->isAncestorOf(widget)});
  }
  ASSERT_TRUE(std::any_of(shown.begin(), shown.end(), [](const Shown& s) { return s.onPage; }))
      << "no control of the page is shown";
  for (const Shown& control : shown) {
    if (!control.onPage) continue;
    EXPECT_TRUE(pageArea.contains(control.place)) << control.name << " reaches out of the page";
    EXPECT_GE(control.place.top(), belowStrip) << control.name << " reaches into the tab strip";
    for (const Shown& other : shown) {
      if (&other == &control) continue;
      EXPECT_FALSE(control.place.intersects(other.place)) << control.name << " overlaps " << other.name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, PageControlsTest,
                         ::testing::Values(PageCase{"Blog", 0}, PageCase{"Albums", 1}, PageCase{"Videos", 2},
                                           PageCase{"Moods", 3}),
                         CaseLabel<PageCase>);

// The seven report lists: each control, the core list it shows and its
// columns (caption, width).
struct ListCase {
  const char* label;
  const char* name;
  ReportList MainLists::*core;
  std::vector<std::pair<const char*, int>> columns;
};

using ListTest = MainWindowCaseTest<ListCase>;

TEST_P(ListTest, ColumnsAndSelection) {
  const ListCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ASSERT_NO_FATAL_FAILURE(ShowWindow());  // the header's widths stay as set once it is laid out
  auto* list = qobject_cast<ReportView*>(Named(U(c.name)));
  ASSERT_NE(list, nullptr) << "no report list of that name";
  const QAbstractItemModel* model = list->model();
  ASSERT_EQ(model->columnCount(), static_cast<int>(c.columns.size()));
  for (int i = 0; i < model->columnCount(); ++i) {
    const auto& [caption, width] = c.columns[i];
    SCOPED_TRACE(caption);
    EXPECT_EQ(model->headerData(i, Qt::Horizontal).toString(), U(caption));
    EXPECT_EQ(list->header()->sectionSize(i), width);
    const auto align = model->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(align & Qt::AlignLeft) << "caption not aligned left";
  }
  EXPECT_FALSE(list->header()->isHidden()) << "header hidden";
  EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST_P(ListTest, ShowsItsCoreList) {
  const ListCase& c = GetParam();
  SCOPED_TRACE(c.name);
  ReportList& list = Lists().*c.core;
  const int row = list.AppendRow();
  const int last = list.ColumnCount() - 1;
  list.SetCell(row, last, G("最后一列"));
  auto* view = qobject_cast<ReportView*>(Named(U(c.name)));
  ASSERT_NE(view, nullptr) << "no report list of that name";
  ASSERT_EQ(view->model()->rowCount(), 1);
  EXPECT_EQ(view->model()->data(view->model()->index(0, last)).toString(), U("最后一列"));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListTest,
    ::testing::Values(
        ListCase{"Blog",
                 "超级列表框_日志",
                 &MainLists::blog,
                 {{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"发表日期", 150}, {"日志ID", 100}}},
        ListCase{"PictureQueue",
                 "超级列表框2",
                 &MainLists::pictureQueue,
                 {{"ID", 50}, {"日志标题", 160}, {"日志分类", 100}, {"日志图片", 300}}},
        ListCase{"Scan",
                 "超级列表框_日志1",
                 &MainLists::scan,
                 {{"编号", 40}, {"日志标题", 190}, {"日志分类", 110}, {"日志ID", 100}}},
        ListCase{"Videos", "超级列表框_视频", &MainLists::videos, {{"编号", 40}, {"视频标题", 190}, {"视频地址", 350}}},
        ListCase{"Albums",
                 "超级列表框_相册",
                 &MainLists::albums,
                 {{"编号", 40}, {"相册名", 150}, {"封面地址", 150}, {"数量", 50}, {"相册ID", 190}}},
        ListCase{"Photos",
                 "超级列表框_相片",
                 &MainLists::photos,
                 {{"编号", 40}, {"相片名", 150}, {"相册名", 150}, {"上传时间", 100}, {"相片地址", 140}}},
        ListCase{"Moods",
                 "超级列表框_说说",
                 &MainLists::moods,
                 {{"编号", 40}, {"时间", 130}, {"内容", 180}, {"图片", 40}, {"评论", 40}, {"说说ID", 150}}}),
    CaseLabel<ListCase>);

// The rows the actions put into a core list are the rows the view shows,
// and the current row is the same on both sides.
TEST_F(MainWindowTest, ListFollowsCoreList) {
  ReportList& blog = Lists().blog;
  ReportView* view = W().超级列表框_日志;
  const QAbstractItemModel* model = view->model();
  ASSERT_NO_FATAL_FAILURE(ShowWindow());

  for (int i = 0; i < 4; ++i) {
    const int row = blog.AppendRow();
    blog.SetCell(row, 0, std::to_string(row + 1));
    blog.SetCell(row, 1, G("标题") + std::to_string(row + 1));
  }
  ASSERT_EQ(model->rowCount(), 4) << "rows appended";
  EXPECT_EQ(model->data(model->index(2, 1)).toString(), U("标题3"));
  EXPECT_EQ(model->data(model->index(3, 4)).toString(), QString()) << "a cell never set";
  EXPECT_TRUE(model->data(model->index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft)
      << "cell not aligned left";
  EXPECT_FALSE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable) << "cell editable";

  blog.SetCell(2, 1, G("改过的标题"));
  EXPECT_EQ(model->data(model->index(2, 1)).toString(), U("改过的标题")) << "a cell changed";

  // The core's current row is the view's selected row.
  blog.SetCurrentRow(1);
  EXPECT_EQ(view->SelectedRow(), 1) << "current row set in the core";

  // A click on a row makes it the core's current row.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(3, 1)).center());
  EXPECT_EQ(blog.CurrentRow(), 3) << "row clicked";
  EXPECT_EQ(view->SelectedRow(), 3) << "row clicked";

  // Rows inserted before the current row move it on both sides alike.
  ListRow inserted;
  inserted.cells.push_back({G("新")});
  blog.InsertRow(0, inserted);
  ASSERT_EQ(model->rowCount(), 5) << "row inserted";
  EXPECT_EQ(model->data(model->index(0, 0)).toString(), U("新"));
  EXPECT_EQ(blog.CurrentRow(), 4) << "row inserted before the current one";
  EXPECT_EQ(view->SelectedRow(), 4) << "row inserted before the current one";

  // Deleting the current row leaves no row selected, not its neighbour.
  blog.DeleteRow(4);
  EXPECT_EQ(model->rowCount(), 4) << "current row deleted";
  EXPECT_EQ(blog.CurrentRow(), -1) << "current row deleted";
  EXPECT_EQ(view->SelectedRow(), -1) << "current row deleted";

  blog.SetCurrentRow(2);
  blog.DeleteAllRows();
  EXPECT_EQ(model->rowCount(), 0) << "all rows deleted";
  EXPECT_EQ(view->SelectedRow(), -1) << "all rows deleted";
  EXPECT_EQ(blog.CurrentRow(), -1) << "all rows deleted";
}

// The browser box loads the statistics page after the creation hooks have
// run, and is never shown, whichever page is.
TEST_F(MainWindowTest, BrowserBoxStaysHidden) {
  BrowserBox* browser = W().超文本浏览框1;
  EventSpy shows(*browser, QEvent::Show);
  std::vector<std::string> ran;
  W().AddCreatedHook([&](MainWindow& w) {
    ran.push_back("tray");
    EXPECT_TRUE(w.超文本浏览框1->url().isEmpty()) << "the statistics page loaded before the hooks";
  });
  W().AddCreatedHook([&](MainWindow&) { ran.push_back("update"); });

  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  QSignalSpy loaded(browser, &QWebEngineView::loadFinished);
  W().OnMainWindowCreated();
  EXPECT_EQ(ran, (std::vector<std::string>{"tray", "update"}));
  ASSERT_TRUE(loaded.wait(2 * kPatienceMs)) << "the statistics page never finished loading";
  EXPECT_EQ(browser->url(), QUrl(QString(kNoService) + "/tongji.html"));
  for (int page = 0; page < W().选择夹1->count(); ++page) W().选择夹1->setCurrentIndex(page);
  W().选择夹1->setCurrentIndex(0);
  EXPECT_TRUE(browser->isHidden()) << "超文本浏览框1";
  EXPECT_FALSE(browser->isVisible()) << "超文本浏览框1";
  EXPECT_EQ(shows.seen, 0) << "超文本浏览框1 was shown";
}

// A list that lies behind another shows nothing of itself: page 1 looks the
// same with the picture queue there and without it. The queue reaches 5
// pixels below the blog list that covers it; its frame and scroll bar must
// not show in that strip as a second frame under the blog list's own.
TEST_F(MainWindowTest, NothingOfThePictureQueueShows) {
  for (int r = 0; r < 30; ++r) Lists().pictureQueue.AppendRow();
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().选择夹1->setCurrentIndex(0);
  const QRect list(W().超级列表框_日志->mapTo(&W(), QPoint(0, 0)), W().超级列表框_日志->size());
  const QRect queue(W().超级列表框2->mapTo(&W(), QPoint(0, 0)), W().超级列表框2->size());
  ASSERT_GT(queue.bottom(), list.bottom()) << "the queue no longer reaches below the blog list";
  const QImage with = W().grab().toImage();
  W().超级列表框2->hide();
  const QImage without = W().grab().toImage();
  W().超级列表框2->show();
  EXPECT_EQ(with, without) << "pixels of the picture queue show on page 1";
  // The queue keeps its place and stays a shown control of the page.
  EXPECT_TRUE(W().超级列表框2->isVisible());
  EXPECT_EQ(W().超级列表框2->geometry(), QRect(8, 204, 589, 240));
}

TEST_F(MainWindowTest, AlbumFrameEnabling) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().选择夹1->setCurrentIndex(1);
  View().SetAlbumFrameEnabled(false);
  EXPECT_FALSE(W().分组框4->isEnabled()) << "分组框4 after disabling";
  EXPECT_FALSE(W().超级列表框_相片->isEnabled()) << "超级列表框_相片 after disabling";
  EXPECT_TRUE(W().查看相册->isEnabled()) << "查看相册 lies outside the frame";
  View().SetAlbumFrameEnabled(true);
  EXPECT_TRUE(W().分组框4->isEnabled()) << "分组框4 after enabling";
  EXPECT_TRUE(W().超级列表框_相片->isEnabled()) << "超级列表框_相片 after enabling";
}

// The view reads and writes the edit boxes in GBK; the screen shows Unicode.
TEST_F(MainWindowTest, EditBoxesAndCheckBox) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  View().SetEditText(EditBox::QQ, G("号码 123"));
  EXPECT_EQ(W().编辑框1->text(), U("号码 123"));
  W().保存位置->setFocus();
  // Chinese arrives through the input method, the rest as key strokes.
  QTest::keyClicks(W().保存位置, "D:\\");
  QInputMethodEvent typed;
  typed.setCommitString(U("下载"));
  QApplication::sendEvent(W().保存位置, &typed);
  QTest::keyClicks(W().保存位置, " ");
  EXPECT_EQ(View().EditText(EditBox::SaveLocation), G("D:\\下载 ")) << "保存位置 as typed";
  EXPECT_EQ(View().EditText(EditBox::QQ), G("号码 123")) << "编辑框1";

  EXPECT_FALSE(View().CommentsChecked()) << "选择框1 at the start";
  W().选择框1->setChecked(true);
  EXPECT_TRUE(View().CommentsChecked()) << "选择框1 checked";
}

struct QqCase {
  const char* label;
  const char* qq;
};

using ListBlogNeedsQqTest = MainWindowCaseTest<QqCase>;

TEST_P(ListBlogNeedsQqTest, AsksForTheNumber) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  ReportList& blog = Lists().blog;
  blog.SetCell(blog.AppendRow(), 0, "1");
  W().编辑框1->setText(U(GetParam().qq));
  Click(W().查看日志);
  EXPECT_EQ(boxes, (std::vector<Box>{{"提示", "请输入QQ号码！"}}));
  // The list is emptied before the check, in the view too.
  EXPECT_EQ(W().超级列表框_日志->model()->rowCount(), 0) << "超级列表框_日志 not emptied";
}

INSTANTIATE_TEST_SUITE_P(NoNumber, ListBlogNeedsQqTest,
                         ::testing::Values(QqCase{"Empty", ""}, QqCase{"BlanksOnly", "   "}), CaseLabel<QqCase>);

// Enter in 编辑框1 runs the list button of the page shown, and only that one.
struct EnterCase {
  const char* label;
  int page;
  const char* button;
};

using EnterInQqBoxTest = MainWindowCaseTest<EnterCase>;

TEST_P(EnterInQqBoxTest, RunsThePagesListButton) {
  const EnterCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().选择夹1->setCurrentIndex(c.page);
  std::map<std::string, std::unique_ptr<QSignalSpy>> clicks;
  for (QPushButton* button : {W().查看日志, W().查看相册, W().查看视频, W().查看说说列表})
    clicks[button->objectName().toStdString()] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
  W().编辑框1->setFocus();
  QTest::keyClick(W().编辑框1, Qt::Key_Return);
  WaitForAction();
  for (const auto& [name, spy] : clicks) EXPECT_EQ(spy->count(), name == c.button ? 1 : 0) << name;
  // The action ran: with no number typed, it asks for one.
  EXPECT_EQ(Notices(), std::vector<std::string>{"请输入QQ号码！"});
}

INSTANTIATE_TEST_SUITE_P(Pages, EnterInQqBoxTest,
                         ::testing::Values(EnterCase{"BlogTitles", 0, "查看日志"}, EnterCase{"Albums", 1, "查看相册"},
                                           EnterCase{"VideoScan", 2, "查看视频"},
                                           EnterCase{"Moods", 3, "查看说说列表"}),
                         CaseLabel<EnterCase>);

TEST_F(MainWindowTest, CommentsBoxClickWarns) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const QPoint box = W().选择框1->rect().center();
  QTest::mouseClick(W().选择框1, Qt::LeftButton, {}, box);
  EXPECT_TRUE(W().选择框1->isChecked()) << "选择框1 after the first click";
  WaitForAction();
  QTest::mouseClick(W().选择框1, Qt::LeftButton, {}, box);
  EXPECT_FALSE(W().选择框1->isChecked()) << "选择框1 after the second click";
  WaitForAction();
  const Box warning{"提示", "下载日志评论相对较慢，请耐心等待！"};
  EXPECT_EQ(boxes, (std::vector<Box>{warning, warning}));
}

struct BrowseCase {
  const char* label;
  std::optional<std::string> answer;  // what the picker answers; nullopt for a cancel
  const char* expected;
};

using BrowseTest = MainWindowCaseTest<BrowseCase>;

TEST_P(BrowseTest, FillsSaveLocation) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().保存位置->setText(U("旧的位置"));
  pickerAnswer = GetParam().answer;
  QTest::mouseClick(W().浏览, Qt::LeftButton);
  EXPECT_EQ(pickerPrompts, (std::vector<std::string>{"选择保存目录"}));
  EXPECT_EQ(W().保存位置->text(), U(GetParam().expected)) << "保存位置";
  EXPECT_TRUE(boxes.empty()) << "a message box was shown";
}

INSTANTIATE_TEST_SUITE_P(Picker, BrowseTest,
                         ::testing::Values(
                             // A cancelled picker keeps what was typed.
                             BrowseCase{"CancelKeepsTheTypedText", std::nullopt, "旧的位置"},
                             // The chosen folder ends with a separator, so
                             // the QQ number names a folder inside it.
                             BrowseCase{"ChosenFolderGetsASeparator", "/srv/下载 一", "/srv/下载 一/"},
                             BrowseCase{"SeparatorNotDoubled", "/srv/下载/", "/srv/下载/"},
                             BrowseCase{"RootFolder", "/", "/"}),
                         CaseLabel<BrowseCase>);

struct DownloadDirCase {
  const char* label;
  const char* saveLocation;
  const char* qq;
  const char* asBuilt;
  const char* localPath;  // what the shell opens, as a local file
};

using OpenDownloadDirTest = MainWindowCaseTest<DownloadDirCase>;

TEST_P(OpenDownloadDirTest, JoinsTheTexts) {
  const DownloadDirCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  W().保存位置->setText(U(c.saveLocation));
  W().编辑框1->setText(U(c.qq));
  QTest::mouseClick(W().到目录, Qt::LeftButton);
  ASSERT_EQ(opened.size(), size_t{1}) << "到目录 opened nothing or more than once";
  EXPECT_EQ(opened[0], c.asBuilt);
  EXPECT_EQ(openedUrls[0], QUrl::fromLocalFile(U(c.localPath)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, OpenDownloadDirTest,
    ::testing::Values(DownloadDirCase{"NothingBetween", "D:\\下载", "12345", "D:\\下载12345", "D:/下载12345"},
                      DownloadDirCase{"SeparatorTypedByTheUser", "/srv/q/", "678", "/srv/q/678", "/srv/q/678"},
                      DownloadDirCase{"BothEmpty", "", "", "", ""}),
    CaseLabel<DownloadDirCase>);

TEST_F(MainWindowTest, ShellOpensAddressesAsAddresses) {
  View().ShellOpen("http://127.0.0.1:9/msgrd?V=1&uin=12345");
  ASSERT_EQ(openedUrls.size(), size_t{1}) << "opened nothing or more than once";
  EXPECT_EQ(openedUrls[0], QUrl("http://127.0.0.1:9/msgrd?V=1&uin=12345"));
}

TEST_F(MainWindowTest, BoxesGoThroughTheInterceptor) {
  View().Notice(G("第一行\r\n第二行"));
  View().ErrorBox(G("创建对象失败！"), G("错误"));
  EXPECT_EQ(boxes, (std::vector<Box>{{"提示", "第一行\r\n第二行"}, {"错误", "创建对象失败！"}}));
}

// Without an interceptor the boxes are real: modal, one OK button, the
// notice without an icon, an error box with the critical icon.
struct RealBoxCase {
  const char* label;
  bool error;
  const char* title;
  const char* text;
  QMessageBox::Icon icon;
};

using RealMessageBoxTest = MainWindowCaseTest<RealBoxCase>;

TEST_P(RealMessageBoxTest, ModalWithOneOkButton) {
  const RealBoxCase& c = GetParam();
  SetMessageInterceptor({});
  qunsetenv("QZDL_AUTO_DISMISS");
  struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    qsizetype buttons = 0;
    bool modal = false;
    QWidget* parent = nullptr;
  };
  std::optional<Seen> seen;
  // Notes what the box shows while it is open and presses OK.
  WhenModalShown([&](QDialog* dialog) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (!box) {
      ADD_FAILURE() << "the modal window is a " << dialog->metaObject()->className();
      dialog->reject();
      return;
    }
    seen =
        Seen{box->windowTitle(), box->text(), box->icon(), box->buttons().size(), box->isModal(), box->parentWidget()};
    box->button(QMessageBox::Ok)->click();
  });
  if (c.error) View().ErrorBox(G(c.text), G(c.title));
  else View().Notice(G(c.text));
  ASSERT_TRUE(seen) << "no message box was seen";
  EXPECT_EQ(seen->title, U(c.title));
  EXPECT_EQ(seen->text, U(c.text));
  EXPECT_EQ(seen->icon, c.icon);
  EXPECT_EQ(seen->buttons, 1);
  EXPECT_TRUE(seen->modal) << "the box is not modal";
  EXPECT_EQ(seen->parent, nullptr) << "the box has an owner";
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, RealMessageBoxTest,
    ::testing::Values(RealBoxCase{"Notice", false, "提示", "请输入QQ号码！", QMessageBox::NoIcon},
                      RealBoxCase{"ErrorBox", true, "错误", "创建对象失败！", QMessageBox::Critical},
                      RealBoxCase{"WriteFailure", true, "错误", "文件写入失败：/x/10001/a.jpg\r\n共有 1 个文件没有保存",
                                  QMessageBox::Critical}),
    CaseLabel<RealBoxCase>);

TEST_F(MainWindowTest, AutoDismissPrintsNotices) {
  SetMessageInterceptor({});
  qputenv("QZDL_AUTO_DISMISS", "1");
  // Should a box open after all, it is closed and counted.
  int shown = 0;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      ++shown;
      box->button(QMessageBox::Ok)->click();
    }
  });
  closer.start(10);
  std::ostringstream captured;
  std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
  View().Notice(G("第一行\r\n第二行"));
  View().ErrorBox(G("创建对象失败！"), G("错误"));
  std::cerr.rdbuf(old);
  qunsetenv("QZDL_AUTO_DISMISS");
  EXPECT_EQ(shown, 0) << "a box was shown";
  EXPECT_EQ(captured.str(), "提示: 第一行\\r\\n第二行\n错误: 创建对象失败！\n");
}

// Progress paints the status bar at once and serves no window message, so
// no handler can slip in; serving and waiting do serve them.
TEST_F(MainWindowTest, ProgressAndServingMessages) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  bool served = false;
  const auto post = [&] {
    QMetaObject::invokeMethod(
        &W(), [&] { served = true; }, Qt::QueuedConnection);
  };
  post();

  View().Progress(G("正在读取日志列表"), 3, 10);
  EXPECT_EQ(W().状态条1->currentMessage(), U("正在读取日志列表 3/10"));
  View().Progress(G("正在读取日志列表"), 15, 0);
  EXPECT_EQ(W().状态条1->currentMessage(), U("正在读取日志列表 15"));
  EXPECT_FALSE(served) << "Progress served a message";

  View().WaitWithMessages(0);
  EXPECT_FALSE(served) << "a wait of 0 served a message";
  View().WaitWithMessages(5);
  EXPECT_TRUE(served) << "a wait of 5 served no message";

  served = false;
  post();
  View().ServePendingMessages();
  EXPECT_TRUE(served) << "ServePendingMessages served no message";
}

// Without a CJK font every Chinese character is drawn as the same empty
// box; with one, two different characters differ.
TEST_F(MainWindowTest, ChineseGlyphsRender) {
  const auto draw = [this](const QString& text) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(W().font());
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    return image;
  };
  const QImage ri = draw(U("日")), zhi = draw(U("志"));
  EXPECT_FALSE(InkRows(ri).empty()) << "日 draws nothing";
  EXPECT_TRUE(ri != zhi) << "日 and 志 draw alike: no CJK font";
}

// 标签4's two lines both show inside its 24 pixels.
TEST_F(MainWindowTest, TwoLineLabelShowsBothLines) {
  ASSERT_NO_FATAL_FAILURE(ShowWindow());
  const QImage image = W().标签4->grab().toImage();
  const std::vector<int> ink = InkRows(image);
  ASSERT_FALSE(ink.empty()) << "标签4 draws nothing";
  const int half = image.height() / 2;
  EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](int y) { return y < half; })) << "标签4's top line missing";
  EXPECT_TRUE(std::any_of(ink.begin(), ink.end(), [&](int y) { return y >= half; })) << "标签4's bottom line missing";
}

}  // namespace
}  // namespace qz::qt::test
