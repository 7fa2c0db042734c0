#pragma once
// The window's status bar. It sits over the lists at its designed place, so
// it lets the mouse through and paints a background only while it shows a
// text; a progress text fades out a few seconds after the action stops
// updating it, and the rows beneath are whole again.

#include <QStatusBar>

namespace qz::qt {

class StatusStrip : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusStrip(QWidget* parent = nullptr);

  // Shows `text` and paints it at once. Paints only this bar and serves no
  // window message, so no other handler can run meanwhile.
  void ShowProgress(const QString& text);

  // How long a progress text stays once the event loop runs again.
  static constexpr int kProgressLingerMs = 3000;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qz::qt
