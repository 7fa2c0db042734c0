#pragma once
// Counts the events of one type a widget receives: paint events, to show
// that a window paints while something else (an action, a check) is under
// way; show events, to show that a control never appeared.

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qz::qt::test {

class EventSpy : public QObject {
 public:
  // Watches `widget` until the spy ends; `onEvent` runs at each event of
  // `type`, before the widget handles it.
  EventSpy(QWidget& widget, QEvent::Type type, std::function<void()> onEvent = {});
  ~EventSpy() override;
  EventSpy(const EventSpy&) = delete;
  EventSpy& operator=(const EventSpy&) = delete;

  int seen = 0;  // a test may reset it to count from a later moment

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> widget_;
  QEvent::Type type_;
  std::function<void()> onEvent_;
};

}  // namespace qz::qt::test
