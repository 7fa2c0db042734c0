#pragma once

#include "account.h"
#include "body.h"
#include "media_catalog.h"
#include "pages.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace qzsim {

struct SiteRequest {
  std::string path;  // decoded, without query
  std::multimap<std::string, std::string> query;
  std::string host;                            // the Host header
  std::map<std::string, std::string> cookies;  // from the Cookie header, by name
};

struct Reply {
  int status = 200;
  std::string content_type;
  Body body;
  std::string location;                  // for redirects
  std::vector<std::string> set_cookies;  // each the value of one Set-Cookie header
};

// What the service answers to a request, before any fault is applied. Pure apart from
// the version text, which the control endpoint may change while requests are served.
class Site {
 public:
  Site(AccountStore store, std::string version_gbk);

  Reply answer(const SiteRequest &request, bool mangled,
               PageContext::Listing listing = PageContext::Listing::Normal) const;

  void set_version(std::string gbk);
  std::string version() const;

 private:
  const AccountStore store_;
  const MediaCatalog media_;
  mutable std::mutex mutex_;
  std::string version_;
};

// A small error page in the service's style.
Reply error_reply(int status);

}  // namespace qzsim
