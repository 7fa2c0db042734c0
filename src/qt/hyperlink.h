#pragma once
// A hyperlink control: underlined text that acts when the left mouse button
// is pressed on it (not when it is released, as a browser link would).

#include <QLabel>

namespace qz::ui {

class Hyperlink : public QLabel {
  Q_OBJECT
 public:
  Hyperlink(const QString& text, QWidget* parent);

 signals:
  void pressed();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace qz::ui
