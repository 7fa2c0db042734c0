/*
 * Saves the variable's previous value in the constructor and, in the destructor, restores it or
 * removes the variable if there was none.
 */
#include "support/env_override.h"

#include <cstdlib>

namespace qz::test {

EnvOverride::EnvOverride(const char* name, const std::optional<std::string>& value) : name_(name) {
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) setenv(name, value->c_str(), 1);
  else unsetenv(name);
}

EnvOverride::~EnvOverride() {
  if (old_) setenv(name_, old_->c_str(), 1);
  else unsetenv(name_);
}

}  // namespace qz::test
