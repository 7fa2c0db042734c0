#include "qt/help_window.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "qt/help_texts.h"
#include "small_window_support.h"

namespace qz::qt {
namespace {

TEST(HelpWindow, FrameAndTheSixteenTextsAsTheyStand) {
  QWidget owner;
  HelpWindow window(&owner);
  window.show();
  test::ExpectSmallWindow(window, "VorlixQQ日志下载器 使用说明", {563, 543}, &owner);
  std::vector<test::Control> controls;
  for (const HelpLabel& label : HelpLabels())
    controls.push_back({label.name, label.place, QString::fromUtf8(label.text)});
  controls.push_back({"按钮1", {456, 466, 80, 24}, "关闭"});
  test::ExpectControls(window, controls);
  EXPECT_EQ(window.findChildren<QLabel*>().size(), 16);
  EXPECT_EQ(window.findChildren<QPushButton*>().size(), 1);
}

// The table itself: sixteen labels with names of their own, each in the
// window and clear of the others and of the button, three sections in the
// order of the pages, each a heading and then its points numbered from 1.
TEST(HelpWindow, LabelsAreThreeNumberedSectionsInsideTheWindow) {
  const std::span<const HelpLabel> labels = HelpLabels();
  ASSERT_EQ(labels.size(), 16u);
  const QRect client(0, 0, 563, 543);
  const QRect button(456, 466, 80, 24);
  std::set<std::string> names;
  std::vector<QString> headings;
  int expectedPoint = 0;
  for (size_t i = 0; i < labels.size(); ++i) {
    const HelpLabel& label = labels[i];
    SCOPED_TRACE(label.name);
    EXPECT_TRUE(names.insert(label.name).second) << "name used twice";
    // Inside the window from its left edge and top to bottom (标签8, laid
    // out wider than the others, runs past the right edge).
    EXPECT_TRUE(client.contains(label.place.topLeft()) && label.place.bottom() <= client.bottom())
        << "outside the window";
    EXPECT_FALSE(label.place.intersects(button));
    for (size_t j = 0; j < i; ++j) EXPECT_FALSE(label.place.intersects(labels[j].place)) << labels[j].name;
    if (i > 0) {
      EXPECT_GT(label.place.top(), labels[i - 1].place.top()) << "not below the label before it";
    }

    const QString text = QString::fromUtf8(label.text);
    EXPECT_FALSE(text.isEmpty());
    if (text.endsWith(QStringLiteral("使用说明："))) {
      headings.push_back(text);
      expectedPoint = 1;
    } else {
      EXPECT_GT(expectedPoint, 0) << "a point before any heading";
      EXPECT_TRUE(text.startsWith(QString::number(expectedPoint) + ".")) << text.toStdString();
      ++expectedPoint;
    }
  }
  EXPECT_EQ(headings, (std::vector<QString>{QStringLiteral("下载日志使用说明："), QStringLiteral("下载相册使用说明："),
                                            QStringLiteral("下载视频使用说明：")}));
}

TEST(HelpWindow, OpensModallyAndClosesByButtonOrCloseBox) {
  QWidget owner;
  owner.show();
  for (bool byButton : {true, false}) {
    SCOPED_TRACE(byButton);
    bool seen = false;
    test::WhenModalShown([&](QDialog* dialog) {
      seen = qobject_cast<HelpWindow*>(dialog) != nullptr && dialog->parentWidget() == &owner;
      if (byButton) dialog->findChild<QPushButton*>("按钮1")->click();
      else dialog->close();
    });
    OpenHelpWindow(&owner);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

}  // namespace
}  // namespace qz::qt
