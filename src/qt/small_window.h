#pragma once
// What AboutWindow, HelpWindow and UpdateWindow share: a title, a fixed outer
// size, centred on the screen when created, a close box only, opened modally
// over MainWindow, and controls placed at fixed client coordinates.

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QPushButton;

namespace qz::qt {

class SmallWindow : public QDialog {
  Q_OBJECT
 public:
  SmallWindow(QWidget* owner, const QString& title, QSize outerSize);

  QSize outerSize() const { return outer_; }

 protected:
  QLabel* AddLabel(const char* name, QRect place, const QString& text);
  QPushButton* AddButton(const char* name, QRect place, const QString& text);

  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // Keeps the outer rectangle at the fixed size once the window manager has
  // told us how wide its frame is (no frame: client size = outer size).
  void FitOuterSize();

  QSize outer_;
};

}  // namespace qz::qt
