#pragma once
// Helpers for the modal windows: act on a window from inside its modal run,
// and read a window's controls by name.

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

#include "qt_print.h"

namespace qz::qt::test {

// How long a GUI test waits for an event (a window hidden, a menu shown, the
// pointer moved) before it fails. Only a failure waits this long; an event
// that comes late on a busy machine is still an event, so the bound is
// generous rather than tight.
inline constexpr int kPatienceMs = 30000;

// Once a modal dialog is shown, runs `act` on it from inside its modal run.
// A dialog that never shows within kPatienceMs fails the test, and every dialog then
// open is closed so the run ends.
void WhenModalShown(std::function<void(QDialog*)> act);

// The window's outer rectangle is its place on the screen: centred, integer
// division, then moved back inside the screen's available area where it
// would stick out (its top-left corner inside when it cannot fit).
QRect CentredOuterRect(const QWidget& window);

// The one control of `window` named `name`: nullptr when there is none, or
// more than one.
QWidget* OnlyControl(const QWidget& window, const QString& name);

// What a control shows as its text: a label's or hyperlink's text, a button's
// or check box's caption, an edit box's contents, a group box's title, a
// status bar's message; empty for any other control.
QString TextOf(const QWidget& control);

// Text of the control of `window` named `name`; a failure when there is none.
QString ControlText(const QWidget& window, const QString& name);

// The frame every small window shares: title, outer size, fixed, centred,
// close box only, modal over its owner. The window must be shown.
void ExpectSmallWindow(const QDialog& window, const QString& title, QSize outer, const QWidget* owner);

struct Control {
  const char* name;
  QRect place;
  QString text;
};
// Every control of the table is there by name, at its place, with its text.
void ExpectControls(const QWidget& window, const std::vector<Control>& controls);

}  // namespace qz::qt::test
