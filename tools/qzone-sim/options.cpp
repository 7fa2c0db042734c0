/*
 * Parses the command line into Options and supplies the usage text. --help, -h and
 * --stop-with-parent stand alone; every other option takes the next argument as its value, numeric
 * ones going through to_int for range checks. Problems throw std::invalid_argument with a message
 * naming the option.
 */
#include "options.h"

#include <charconv>
#include <stdexcept>
#include <string_view>

namespace qzsim {
namespace {

// std::from_chars must consume the whole text: "80x" stops early and "+80" fails to parse, so both
// throw, as does any value outside [lowest, highest], such as port 70000.
int to_int(std::string_view option, std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size() || value < lowest || value > highest)
    throw std::invalid_argument(std::string(option) + " needs a whole number from " + std::to_string(lowest) + " to " +
                                std::to_string(highest));
  return value;
}

}  // namespace

std::string usage() {
  return "usage: qzone-sim --accounts PATH [--accounts PATH ...] [--host ADDR] [--port N]\n"
         "                 [--port-file FILE] [--latency-ms N] [--version TEXT]\n"
         "                 [--fault 'REGEX=MODE[:ARG][*COUNT]' ...] [--threads N]\n"
         "\n"
         "PATH is an account file (JSON) or a folder of them. Port 0 (the default) picks a\n"
         "free port; --port-file receives the port once the server listens. Fault modes:\n"
         "status:CODE redirect-loop reset-before reset-mid short drip:MS trickle:BPS huge:MB\n"
         "zero-byte half-gbk random:N empty latency:MS mangle.\n"
         "Control: /__sim/version?v=TEXT /__sim/fault?rule=RULE /__sim/clear-faults\n"
         "         /__sim/requests /__sim/reset-log /__sim/stop\n"
         "--stop-with-parent ends the server when the program that started it ends.\n";
}

Options parse_options(int argc, const char *const *argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string_view opt = argv[i];
    if (opt == "--help" || opt == "-h") {
      o.help = true;
      continue;
    }
    if (opt == "--stop-with-parent") {
      o.stop_with_parent = true;
      continue;
    }
    // An option given last without a value throws here instead of reading past argv.
    if (i + 1 >= argc) throw std::invalid_argument(std::string(opt) + " needs a value");
    const std::string value = argv[++i];
    // --accounts and --fault collect every occurrence; for the others a later value replaces an
    // earlier one, and an unrecognised name throws.
    if (opt == "--accounts") o.accounts.push_back(value);
    else if (opt == "--host") o.host = value;
    else if (opt == "--port") o.port = to_int(opt, value, 0, 65535);
    else if (opt == "--port-file") o.port_file = value;
    else if (opt == "--latency-ms") o.latency_ms = to_int(opt, value, 0, 600000);
    else if (opt == "--version") o.version = value;
    else if (opt == "--fault") o.faults.push_back(value);
    else if (opt == "--threads") o.threads = to_int(opt, value, 1, 1024);
    else throw std::invalid_argument("unknown option " + std::string(opt));
  }
  // With --help the parse succeeds even without any --accounts.
  if (!o.help && o.accounts.empty()) throw std::invalid_argument("at least one --accounts PATH is needed");
  return o;
}

}  // namespace qzsim
