/*
 * Test helpers that act on a modal dialog from inside its modal run and check a small window's
 * frame and named controls. WhenModalShown must be called before the code that opens the dialog,
 * because that code blocks in the dialog's run while the helper's timer polls for it.
 * ExpectSmallWindow compares the frame with CentredOuterRect, and ControlText reads a control
 * through TextOf.
 */
#include "small_window_support.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace qz::qt::test {

void WhenModalShown(std::function<void(QDialog*)> act) {
  auto* timer = new QTimer(qApp);
  auto waited = std::make_shared<int>(0);
  // Ticks are counted in a shared int because the lambda is copied into the connection. At a 10 ms
  // interval, the 3000th tick without a dialog reaches kPatienceMs of 30000 and fails.
  QObject::connect(timer, &QTimer::timeout, [timer, waited, act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      // The timer is stopped before act runs, since act may spin a nested event loop where a
      // running timer would fire again.
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
    if (++*waited * timer->interval() < kPatienceMs) return;
    timer->stop();
    timer->deleteLater();
    ADD_FAILURE() << "no modal window was shown";
    // Rejecting every open dialog ends whatever modal run the caller is blocked in.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
  });
  timer->start(10);
}

QRect CentredOuterRect(const QWidget& window) {
  const QRect screen = window.screen()->geometry();
  const QRect available = window.screen()->availableGeometry();
  const QSize outer = window.frameGeometry().size();
  // Integer division: on a 1920x1080 screen at 0,0, a 639x656 frame goes to x=(1920-639)/2=640 and
  // y=(1080-656)/2=212.
  QRect place(screen.x() + (screen.width() - outer.width()) / 2, screen.y() + (screen.height() - outer.height()) / 2,
              outer.width(), outer.height());
  // Pushed back inside the available area, its top-left corner last.
  if (place.right() > available.right()) place.moveRight(available.right());
  if (place.bottom() > available.bottom()) place.moveBottom(available.bottom());
  // Left and top are corrected after right and bottom, so a frame larger than the available area
  // keeps its top-left corner inside.
  if (place.left() < available.left()) place.moveLeft(available.left());
  if (place.top() < available.top()) place.moveTop(available.top());
  return place;
}

QWidget* OnlyControl(const QWidget& window, const QString& name) {
  const QList<QWidget*> found = window.findChildren<QWidget*>(name);
  // Zero matches and several matches both give nullptr.
  return found.size() == 1 ? found.first() : nullptr;
}

QString TextOf(const QWidget& control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  if (auto* edit = qobject_cast<const QLineEdit*>(&control)) return edit->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  if (auto* bar = qobject_cast<const QStatusBar*>(&control)) return bar->currentMessage();
  return {};
}

QString ControlText(const QWidget& window, const QString& name) {
  // findChild takes the first match, even when several controls share the name.
  if (const auto* control = window.findChild<QWidget*>(name)) return TextOf(*control);
  ADD_FAILURE() << "no control " << name.toStdString();
  return {};
}

void ExpectSmallWindow(const QDialog& window, const QString& title, QSize outer, const QWidget* owner) {
  EXPECT_EQ(window.windowTitle(), title);
  EXPECT_EQ(window.frameGeometry().size(), outer);
  // Equal minimum and maximum sizes mean the window cannot be resized.
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.frameGeometry(), CentredOuterRect(window));
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint));
  EXPECT_EQ(window.windowModality(), Qt::WindowModal);
  EXPECT_EQ(window.parentWidget(), owner);
}

void ExpectControls(const QWidget& window, const std::vector<Control>& controls) {
  for (const auto& c : controls) {
    SCOPED_TRACE(c.name);
    const auto* control = window.findChild<QWidget*>(QString::fromUtf8(c.name));
    // A missing control returns from the function, so later rows go unchecked.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), c.place);
    EXPECT_TRUE(control->isVisibleTo(&window));
    // A null text skips the check, while an empty non-null text requires the control to show
    // nothing.
    if (!c.text.isNull()) {
      EXPECT_EQ(ControlText(window, QString::fromUtf8(c.name)), c.text);
    }
  }
}

}  // namespace qz::qt::test
