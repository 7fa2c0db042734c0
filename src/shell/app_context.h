#pragma once
// Everything an action works with: the shared state, the lists of the main
// window, the front end, the HTTP client and the hosts table. One per process
// run (or per test).

#include "platform/view.h"
#include "shell/main_lists.h"
#include "shell/shared_state.h"
#include "web/http_client.h"
#include "web/service_hosts.h"

namespace qz {

struct AppContext {
  AppContext(View& view, HttpClient& http, ServiceHosts hosts)
      : view(view), http(http), hosts(std::move(hosts)) {}

  View& view;
  HttpClient& http;
  ServiceHosts hosts;
  SharedState state;
  MainLists lists;

  // The download root: save location and QQ number joined as typed, nothing between.
  std::string DownloadRoot() const {
    return view.EditText(EditBox::SaveLocation) + view.EditText(EditBox::QQ);
  }
  std::string FetchPage(std::string_view url) { return FetchPageText(http, url); }
};

}  // namespace qz
