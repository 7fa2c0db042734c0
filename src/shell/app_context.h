#pragma once
// Everything an action works with: the shared state, the lists of the main
// window, the front end, the HTTP client and the hosts table. One per process
// run (or per test).

#include <atomic>

#include "platform/view.h"
#include "record/media_plan.h"
#include "session/pacer.h"
#include "session/session.h"
#include "shell/action_report.h"
#include "shell/main_lists.h"
#include "shell/shared_state.h"
#include "web/http_client.h"
#include "web/service_hosts.h"

namespace qz {

struct AppContext {
  AppContext(View& view, HttpClient& http, ServiceHosts hosts) : view(view), http(http), hosts(std::move(hosts)) {}

  View& view;
  HttpClient& http;
  ServiceHosts hosts;
  // The signed-in visit, or empty for a visitor nobody signed in.
  Session session;
  // The pace of the requests to the signed-in interface, over the whole run.
  Pacer pacer;
  SharedState state;
  MainLists lists;
  // What the running action could not save; a front end clears it before it
  // starts an action and reads it afterwards.
  ActionReport report;
  // Which pictures and photos the next download fetches; the front end sets
  // it before it starts an action.
  MediaFetch mediaFetch = MediaFetch::Incremental;

  // The download root: save location and QQ number joined as typed, nothing between.
  std::string DownloadRoot() const { return view.EditText(EditBox::SaveLocation) + view.EditText(EditBox::QQ); }
  std::string FetchPage(std::string_view url) { return FetchPageText(http, url); }

  // Whether the front end has asked the running action to stop. The front end
  // owns the flag and hands it to the HTTP client as HttpOptions::cancel;
  // storing true there aborts the transfers in flight, and every action
  // looks here at each transfer or item boundary and then ends at once:
  // no completion notice, no further boxes, its temporary files removed. The
  // front end stores false again before it starts the next action. An
  // action the service stopped (report.stoppedByService) ends the same way.
  bool Cancelled() const {
    const std::atomic<bool>* flag = http.options().cancel;
    return (flag && flag->load()) || report.stoppedByService;
  }
};

}  // namespace qz
