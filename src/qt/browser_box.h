#pragma once
// An embedded web browser box over Qt WebEngine, a reader (see
// browser_reader.h): it shows the pages this program saved, with no scripts
// and no requests beyond the page. The actions name what to show as a GBK
// text: an address, or a local file path as they build paths.

#include <QWebEngineView>
#include <string>

namespace qz::qt {

class BrowserBox : public QWebEngineView {
  Q_OBJECT

 public:
  explicit BrowserBox(QWidget* parent = nullptr);

  // The URL a GBK address or path stands for.
  static QUrl AddressUrl(const std::string& gbkAddressOrPath);

  // Starts loading; returns at once.
  void Navigate(const std::string& gbkAddressOrPath);
};

}  // namespace qz::qt
