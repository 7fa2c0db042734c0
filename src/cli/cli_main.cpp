// qzdl-cli: runs the window's actions from the command line, in the order
// given, in one process sharing the lists and the shared state.

#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <sstream>

#include "cli/cli_action.h"
#include "cli/cli_view.h"
#include "cli/offscreen_browser.h"
#include "cli/stop_signals.h"
#include "platform/gbk.h"
#include "session/cookies_file.h"
#include "session/service_client.h"

namespace qz::cli {

namespace {

// SIGINT and SIGTERM ask the running action to stop: its transfers are
// aborted, it ends at its next boundary (removing its temporary files) and
// the program exits with 128 + the signal's number.
std::atomic<bool> g_cancel{false};
// Kept apart from g_cancel so Main can tell that a signal stopped the run and turn it into the
// exit status. sig_atomic_t is the type a handler may write.
volatile std::sig_atomic_t g_signal = 0;

// Only stores two flags. Stopping is done by the code that reads g_cancel, which is handed to the
// HTTP client as options.cancel in Main.
extern "C" void OnStopSignal(int signal) {
  g_signal = signal;
  g_cancel.store(true);
}

// Everything Parse gathers: the view's input texts, the transfer options, the media fetch mode,
// and the actions to run with their arguments in command-line order.
struct Parsed {
  CliInput input;
  std::string service;
  std::string cookiesFile;  // host path, as given
  HttpOptions options;
  MediaFetch mediaFetch = MediaFetch::Incremental;
  std::vector<std::pair<const CliAction*, std::vector<std::string>>> steps;
  bool help = false;
};

std::string Usage(const std::vector<CliAction>& actions) {
  std::ostringstream u;
  u << "usage: qzdl-cli [--service URL] [--connections N] [--transfer-seconds N] [--cookies FILE] [--pace N]"
       " [--qq TEXT] [--save-location TEXT] [--comments] [--full | --retry-failed] ACTION...\n\n"
       "transfers:\n"
       "    --transfer-seconds N\n"
       "                     a transfer still running after N seconds (1 to "
    << kMaxTransferSeconds << ", default " << kDefaultTransferSeconds
    << ")\n"
       "                     counts as failed; one whose announced size takes longer at 8 KiB\n"
       "                     a second is given that long\n"
       "\nre-runs (the download folder keeps a record of what it holds, in .qzdl/):\n"
       "                     by default a picture or photo the folder holds whole, unchanged\n"
       "                     since, from the same address, is not fetched again\n"
       "    --full           fetches every picture and photo again\n"
       "    --retry-failed   fetches only the pictures and photos whose last try failed\n"
       "\nsigned in:\n"
       "    --cookies FILE   the cookies of a browser signed in to the service, exported as a\n"
       "                     Netscape cookies.txt; the actions then use the service's current,\n"
       "                     signed-in interface\n"
       "    --pace N         at most N requests a second to the service when signed in\n"
       "                     (1 to "
    << kMaxPace << ", default " << kDefaultPace
    << ")\n"
       "    --sign-in        only the window signs in (its 登录 opens the service's sign-in\n"
       "                     page); from the command line, use --cookies\n"
       "\nactions (run in the order given):\n";
  for (const auto& a : actions) {
    std::string head = "  " + a.name;
    for (const auto& arg : a.arguments) head += " " + arg;
    // A head shorter than 26 characters is padded to 26 so the help texts line up. For example, "
    // list-album-photos ROW" is 23 characters and becomes 26, while a longer head just gets two
    // spaces.
    if (head.size() < 26) head.resize(26, ' ');
    else head += "  ";
    u << head << a.help << '\n';
  }
  u << "\nQZDL_SERVICE=URL does what --service does; QZDL_CONNECTIONS=N what --connections does;\n"
       "QZDL_TRANSFER_SECONDS=N what --transfer-seconds does; QZDL_PACE=N what --pace does.\n"
       "\nexit status: 0 when every action ran and saved everything, 1 when an action reported\n"
       "files it could not save (or was refused its download folder, or the service stopped it:\n"
       "signed out, or busy through every retry), 2 for bad usage,\n"
       "130 or 143 when stopped by SIGINT or SIGTERM (temporary files removed).\n";
  return u.str();
}

const std::string kNotGbk = " holds a character that GBK cannot hold";

// What the user typed goes in exactly or not at all: a text altered on its
// way in would name another account or another folder.
bool ExactText(const std::string& utf8, std::string& gbk) {
  // fromUtf8Exact gives nullopt when the text holds a character GBK lacks, and the option is then
  // refused as a whole.
  std::optional<std::string> exact = gbk::fromUtf8Exact(utf8);
  if (!exact) return false;
  gbk = std::move(*exact);
  return true;
}

// Returns an error text, or empty when the command line is sound.
std::string Parse(int argc, char** argv, const std::vector<CliAction>& actions, Parsed& p) {
  std::string envError;
  // The environment is read first, so an option on the command line overrides it. A bad
  // environment value ends parsing with its own error text.
  const std::optional<HttpOptions> fromEnv = HttpOptions::FromEnvironment(envError);
  if (!fromEnv) return envError;
  p.options = *fromEnv;
  // Every argument, actions and their arguments included, must be valid UTF-8 before anything is
  // converted.
  for (int k = 1; k < argc; ++k)
    if (!gbk::isUtf8(argv[k])) return "argument " + std::to_string(k) + " is not valid UTF-8";
  int i = 1;
  // Takes the next argument as the option's value and moves i past it. Returns false when the
  // option is the last argument.
  auto value = [&](const std::string& opt, std::string& into) -> bool {
    if (i + 1 >= argc) return false;
    into = argv[++i];
    (void)opt;
    return true;
  };
  // Options come first. The first argument not starting with "--" ends them, so an option written
  // after an action is read as an action name and refused.
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      p.help = true;
    } else if (a == "--service") {
      if (!value(a, p.service)) return "--service needs a URL";
    } else if (a == "--connections") {
      if (!value(a, v)) return "--connections needs a number";
      const std::optional<int> n = ParseConnections(v);
      if (!n) return "--connections takes a number from 1 to " + std::to_string(kMaxConnections);
      p.options.connections = *n;
    } else if (a == "--transfer-seconds") {
      if (!value(a, v)) return "--transfer-seconds needs a number";
      const std::optional<long> n = ParseTransferSeconds(v);
      if (!n) return "--transfer-seconds takes a number of seconds from 1 to " + std::to_string(kMaxTransferSeconds);
      p.options.transferSeconds = *n;
    } else if (a == "--cookies") {
      if (!value(a, p.cookiesFile) || p.cookiesFile.empty()) return "--cookies needs a file";
    } else if (a == "--pace") {
      if (!value(a, v)) return "--pace needs a number";
      const std::optional<int> n = ParsePace(v);
      if (!n) return "--pace takes a number of requests a second from 1 to " + std::to_string(kMaxPace);
      p.options.pace = *n;
    } else if (a == "--sign-in") {
      return "--sign-in is done in the window (its 登录 opens the service's sign-in page); "
             "from the command line, export the browser's cookies and pass --cookies FILE";
    } else if (a == "--qq") {
      if (!value(a, v)) return "--qq needs a text";
      if (!ExactText(v, p.input.qq)) return "--qq" + kNotGbk;
    } else if (a == "--save-location") {
      if (!value(a, v)) return "--save-location needs a text";
      if (!ExactText(v, p.input.saveLocation)) return "--save-location" + kNotGbk;
    } else if (a == "--comments") {
      p.input.comments = true;
    } else if (a == "--full" || a == "--retry-failed") {
      // Either flag may be repeated, but giving both is an error whichever comes first.
      const MediaFetch mode = a == "--full" ? MediaFetch::Full : MediaFetch::RetryFailed;
      if (p.mediaFetch != MediaFetch::Incremental && p.mediaFetch != mode)
        return "--full and --retry-failed exclude each other";
      p.mediaFetch = mode;
    } else if (a.rfind("--", 0) == 0) {
      return "unknown option " + a;
    } else {
      break;
    }
  }
  for (; i < argc; ++i) {
    const std::string name = argv[i];
    const CliAction* action = nullptr;
    for (const auto& a : actions)
      if (a.name == name) action = &a;
    if (!action) return "unknown action " + name;
    std::vector<std::string> args;
    // Each declared argument takes the next word as it stands, even one that looks like an option
    // or an action.
    for (size_t k = 0; k < action->arguments.size(); ++k) {
      if (i + 1 >= argc) return name + " needs " + action->arguments[k];
      args.push_back(argv[++i]);
    }
    // Validation happens here, before anything runs, so a bad argument late in the list stops the
    // whole run with status 2.
    if (action->valid && !action->valid(args)) return "bad argument for " + name;
    p.steps.emplace_back(action, std::move(args));
  }
  // Options alone are an error unless they asked for help.
  if (p.steps.empty() && !p.help) return "no action given";
  return {};
}

}  // namespace

int Main(int argc, char** argv) {
  const std::vector<CliAction> actions = AllActions();
  Parsed parsed;
  const std::string error = Parse(argc, argv, actions, parsed);
  // Help is checked before the error, so a --help that Parse reached prints the usage and exits 0
  // even if a later argument was refused.
  if (parsed.help) {
    std::cout << Usage(actions);
    return 0;
  }
  if (!error.empty()) {
    std::cerr << "qzdl-cli: " << error << "\n\n" << Usage(actions);
    return 2;
  }
  // --service overrides the service address from the environment.
  ServiceHosts hosts = parsed.service.empty() ? ServiceHosts::FromEnvironment() : ServiceHosts(parsed.service);
  Session session;
  if (!parsed.cookiesFile.empty()) {
    CookiesFile file;
    std::string cookieError;
    if (!ReadCookiesFile(parsed.cookiesFile, static_cast<int64_t>(std::time(nullptr)), file, cookieError)) {
      std::cerr << "qzdl-cli: " << cookieError << '\n';
      return 2;
    }
    // Not a session that has ended: a file with no cookie the service would
    // be sent is the wrong file.
    if (!HoldsServiceCookies(file.session, hosts)) {
      std::cerr << "qzdl-cli: the cookies file " << parsed.cookiesFile
                << " holds no cookies for the service (only cookies of other sites)\n";
      return 2;
    }
    // Bad lines only draw a warning; the cookies that were read are still used.
    if (!file.badLines.empty())
      std::cerr << "qzdl-cli: " << file.badLines.size() << " line(s) of the cookies file are no cookie (first: line "
                << file.badLines.front() << "); they are passed over\n";
    session = std::move(file.session);
  }
  // Progress is drawn in place only when standard error is a terminal.
  CliView view(parsed.input, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
  HttpOptions options = parsed.options;
  // Set before the HTTP client is made, so every transfer the client starts can see a stop
  // request.
  options.cancel = &g_cancel;
  // The handlers are installed only after the argument and cookie checks, so those failures exit
  // without them.
  CatchStopSignals(&OnStopSignal);
  HttpClient http(options);
  AppContext app(view, http, std::move(hosts));
  app.session = std::move(session);
  app.mediaFetch = parsed.mediaFetch;
  http.onNoClient = [&view] { view.ErrorBox(G("创建对象失败！"), G("错误")); };
  ActionEnv env{app, std::cout, OffscreenBrowserFactory()};
  bool lost = false;
  // Each action starts with an empty report, so AnyLoss sees only that action's losses, while lost
  // gathers them across every action.
  for (auto& [action, args] : parsed.steps) {
    // A stop request ends the run before the next action starts.
    if (app.Cancelled()) break;
    app.report = {};
    action->run(env, args);
    lost = lost || app.report.AnyLoss();
  }
  // Clears a progress line still open on the terminal before the last message or the exit.
  view.FinishProgress();
  // A signal outranks the loss status: SIGINT (2) gives 130 and SIGTERM (15) gives 143.
  if (g_signal != 0) {
    std::cerr << "qzdl-cli: stopped by signal " << g_signal << '\n';
    return 128 + g_signal;
  }
  return lost ? 1 : 0;
}

}  // namespace qz::cli

int main(int argc, char** argv) { return qz::cli::Main(argc, argv); }
