#pragma once
// Counts the paint events a widget receives, to show that a window paints
// while something else (an action, a check) is under way.

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qz::qt::test {

class PaintSpy : public QObject {
 public:
  // Watches `widget` until the spy ends; `onPaint` runs at each paint event,
  // before the widget paints.
  PaintSpy(QWidget& widget, std::function<void()> onPaint);
  ~PaintSpy() override;
  PaintSpy(const PaintSpy&) = delete;
  PaintSpy& operator=(const PaintSpy&) = delete;

  int paints = 0;  // a test may reset it to count from a later moment

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> widget_;
  std::function<void()> onPaint_;
};

}  // namespace qz::qt::test
