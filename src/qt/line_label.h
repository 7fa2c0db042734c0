#pragma once
// A label of several lines that share its height evenly when the font's own
// line spacing would not fit them. The comment box's caption has 24 pixels
// for two lines of 12-pixel text, where the font asks 14 pixels a line and a
// plain label would cut the second line in half.

#include <QLabel>

namespace qz::qt {

class LineLabel : public QLabel {
  Q_OBJECT

 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace qz::qt
