#pragma once
// The window's status bar, docked along the bottom edge of MainWindow. While
// an action runs it shows how far the action has got; when the action ends,
// its final word.

#include <QStatusBar>

namespace qz::qt {

class StatusStrip : public QStatusBar {
  Q_OBJECT

 public:
  explicit StatusStrip(QWidget* parent = nullptr);

  // How far a running action has got; stays until replaced.
  void ShowProgress(const QString& text);
  // What the action ended with; empty clears the bar.
  void ShowFinal(const QString& text);
};

}  // namespace qz::qt
