/*
 * Splits output at each newline. A trailing newline adds no empty last line, and empty output
 * gives no lines.
 */
#include "support/app_fixture.h"

namespace qz::test {

std::vector<std::string> OutputLines(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < out.size();) {
    const size_t nl = out.find('\n', at);
    lines.push_back(out.substr(at, nl - at));
    at = nl == std::string::npos ? out.size() : nl + 1;
  }
  return lines;
}

}  // namespace qz::test
