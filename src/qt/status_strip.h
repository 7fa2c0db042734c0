#pragma once
// The window's status bar, docked along the bottom edge of MainWindow. While
// an action runs it shows how far the action has got; when the action ends,
// its final word. A short hint (a click refused while an action runs) passes
// over the progress line for a moment and then gives it back.

#include <QStatusBar>
#include <QTimer>

namespace qz::qt {

class StatusStrip : public QStatusBar {
  Q_OBJECT

 public:
  // How long a hint stays before the progress line comes back.
  static constexpr int kHintMs = 3000;

  explicit StatusStrip(QWidget* parent = nullptr);

  // How far a running action has got; stays until replaced.
  void ShowProgress(const QString& text);
  // What the action ended with; empty clears the bar.
  void ShowFinal(const QString& text);
  // A hint shown for kHintMs over the progress line.
  void ShowHint(const QString& text);

 private:
  void HintEnded();

  QString progress_;  // the line the hint covers
  QTimer hint_;
};

}  // namespace qz::qt
