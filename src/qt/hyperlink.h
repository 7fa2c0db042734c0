#pragma once
// A hyperlink control: a plain text shown as a link that reports the press of
// the left mouse button. Where it leads is up to the handler, so the text()
// stays the bare caption.

#include <QLabel>

namespace qz::qt {

class Hyperlink : public QLabel {
  Q_OBJECT

 public:
  explicit Hyperlink(const QString& text, QWidget* parent = nullptr);

 signals:
  void leftButtonPressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qz::qt
