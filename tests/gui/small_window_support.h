#pragma once
// Helpers for the modal windows: act on a window from inside its modal run,
// and read a window's controls by name.

#include <QDialog>
#include <QRect>
#include <QString>
#include <functional>
#include <ostream>
#include <vector>

// Failures show texts as UTF-8.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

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

// The window's outer rectangle is its place on the screen: centred, integer division.
QRect CentredOuterRect(const QWidget& window);

// Text of a labelled control (label, hyperlink or button) named `name`.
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
