/*
 * Sets the variable with overwrite, or removes it on nullopt; nothing is restored later.
 */
#include "support/environment.h"

#include <cstdlib>

namespace qz::test {

void SetEnvironment(const char* name, const std::optional<std::string>& utf8Value) {
  if (utf8Value) setenv(name, utf8Value->c_str(), 1);
  else unsetenv(name);
}

}  // namespace qz::test
