#pragma once
// 联系作者: the chat link to the publisher's QQ account.

#include <string>

#include "shell/app_context.h"

namespace qz {

// The web-contact address with its query keys in the order the chat page
// expects them: v, uin, site, menu.
std::string ChatLinkUrl(const ServiceHosts& hosts);
// Asks the shell to open the chat link in the default web browser.
void OpenChatLink(AppContext& app);

}  // namespace qz
