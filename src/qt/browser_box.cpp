#include "qt/browser_box.h"

#include "qt/browser_reader.h"
#include "qt/shell_services.h"

namespace qz::qt {

BrowserBox::BrowserBox(QWidget* parent) : QWebEngineView(parent) { MakeReader(this); }

// The same rule the shell follows: "scheme://" is an address, the rest a path.
QUrl BrowserBox::AddressUrl(const std::string& gbkAddressOrPath) { return ShellUrl(gbkAddressOrPath); }

void BrowserBox::Navigate(const std::string& gbkAddressOrPath) { load(AddressUrl(gbkAddressOrPath)); }

}  // namespace qz::qt
