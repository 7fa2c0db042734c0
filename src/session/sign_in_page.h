#pragma once
// The service's own sign-in page, as the window opens it, and the moment a
// sign-in there is complete. The page does all of the signing in (QR code or
// password); the program only watches the cookies it leaves behind.

#include <string>

#include "session/session.h"
#include "web/service_hosts.h"

namespace qz {

// The sign-in page for a visit to a space: after signing in, the page goes
// on to the spaces' own sign-in landing page, which sets the keys of the
// spaces' hosts (p_skey) beside the network-wide ones (skey).
std::string SignInPageUrl(const ServiceHosts& hosts);

// Whether the cookies set so far make a session the signed-in interface
// takes: a QQ number (the uin cookie) and a key to derive the request token
// from (p_skey, or skey).
bool SignInComplete(const Session& session);

}  // namespace qz
