/*
 * Builds the web-contact chat address for the fixed account number and hands it to the shell to
 * open.
 */
#include "shell/contact_link.h"

namespace qz {

namespace {
constexpr std::string_view kPublisherQQ = "10000";
}  // namespace

std::string ChatLinkUrl(const ServiceHosts& hosts) {
  return hosts.Url(Host::WebContact, "/msgrd?v=3&uin=" + std::string(kPublisherQQ) + "&site=qq&menu=yes");
}

void OpenChatLink(AppContext& app) { app.view.ShellOpen(ChatLinkUrl(app.hosts)); }

}  // namespace qz
