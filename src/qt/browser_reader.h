#pragma once
// Makes a browser box a reader of one saved page at a time. The text export
// shows pages this program wrote from what the service sent, so their bodies
// are somebody else's markup: in a reader no script runs, nothing navigates
// away from the page it was given (links, meta refresh, frames), and no
// request leaves the page itself (no other file, no network). The page and
// its profile live in memory only.

#include <QUrl>

class QWebEngineView;

namespace qz::qt {

// Puts a reader page on `view` (which owns it from then on). Pages are given
// to the view with load(); that load is the only navigation it accepts.
void MakeReader(QWebEngineView* view);

// Whether a request for `requested` is one a reader serves while it shows
// `page`: only the page itself, as the main frame.
bool ReaderServes(const QUrl& page, const QUrl& requested, bool mainFrame);

}  // namespace qz::qt
