#include "session/sign_in_page.h"

namespace qz {

std::string SignInPageUrl(const ServiceHosts& hosts) {
  // appid and daid name the spaces as the party asking for the sign-in;
  // s_url is where the page goes once it is done (escaped, it is a value).
  return hosts.Url(Host::SignIn,
                   "/cgi-bin/xlogin?appid=549000912&daid=5&style=22&target=self&hide_title_bar=1"
                   "&s_url=https%3A%2F%2Fqzs.qzone.qq.com%2Fqzone%2Fv5%2Floginsucc.html%3Fpara%3Dizone");
}

bool SignInComplete(const Session& session) {
  if (session.Value("uin").empty() || session.Uin().empty()) return false;
  return !session.Value("p_skey").empty() || !session.Value("skey").empty();
}

}  // namespace qz
