// The simulator's control addresses, the same on every system.

#include <cctype>
#include <sstream>

#include "support/sim_server.h"
#include "web/http_client.h"

namespace qz::test {

// Each control call sends one GET to a /__sim address of the running simulator through a fresh
// HttpClient and keeps only the body. RequestLog splits that body into non-empty lines. AddFault
// and SetVersion percent-encode their value into the query.
std::string SimServer::Control(const std::string& pathAndQuery) const {
  HttpClient http;
  return http.Get(url_ + pathAndQuery).body;
}

std::vector<std::string> SimServer::RequestLog() const {
  std::vector<std::string> lines;
  std::istringstream in(Control("/__sim/requests"));
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

void SimServer::ResetLog() const { Control("/__sim/reset-log"); }

namespace {
// Keeps letters, digits and -_.~ as they are and writes every other byte, UTF-8 bytes included, as
// % and two uppercase hex digits. For example, a blank becomes %20 and ':' becomes %3A.
std::string PercentEncode(const std::string& s) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}
}  // namespace

void SimServer::AddFault(const std::string& rule) const { Control("/__sim/fault?rule=" + PercentEncode(rule)); }
void SimServer::ClearFaults() const { Control("/__sim/clear-faults"); }
void SimServer::SetVersion(const std::string& utf8Body) const {
  Control("/__sim/version?v=" + PercentEncode(utf8Body));
}

}  // namespace qz::test
