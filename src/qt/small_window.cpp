/*
 * Builds the fixed-size modal dialogs: the constructor sets the title, frame flags, size and a
 * 12-pixel font and centres the window, and AddLabel and AddButton place plain controls at given
 * client rectangles. outer_ holds the intended outer size; setFixedSize first gives it to the
 * client area, and once the window is shown or moved FitOuterSize shrinks the client by the frame
 * so the outer rectangle matches.
 */
#include "qt/small_window.h"

#include <QLabel>
#include <QPushButton>

#include "qt/window_placement.h"

namespace qz::qt {

SmallWindow::SmallWindow(QWidget* owner, const QString& title, QSize outerSize)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      outer_(outerSize) {
  setWindowTitle(title);
  setWindowModality(Qt::WindowModal);
  // Closing it while MainWindow is hidden in the tray must not end the program.
  setAttribute(Qt::WA_QuitOnClose, false);
  setSizeGripEnabled(false);
  setFixedSize(outer_);
  // Texts are laid out for 12-pixel glyphs, the size the places were made for.
  QFont small = font();
  small.setPixelSize(12);
  setFont(small);
  CentreOnScreen(*this);
}

QLabel* SmallWindow::AddLabel(const char* name, QRect place, const QString& text) {
  auto* label = new QLabel(text, this);
  label->setObjectName(QString::fromUtf8(name));
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextFormat(Qt::PlainText);
  return label;
}

QPushButton* SmallWindow::AddButton(const char* name, QRect place, const QString& text) {
  auto* button = new QPushButton(text, this);
  button->setObjectName(QString::fromUtf8(name));
  button->setGeometry(place);
  button->setAutoDefault(false);
  return button;
}

void SmallWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FitOuterSize();
  CentreOnScreen(*this);
}

void SmallWindow::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  FitOuterSize();
}

void SmallWindow::FitOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  // Example: an outer 420×470 with a frame of 2×30 gives a client of 418×440; the isValid check
  // skips a frame that would leave no client.
  const QSize client = outer_ - frame;
  if (client != size() && client.isValid()) setFixedSize(client);
}

}  // namespace qz::qt
